#pragma once
// The console report of a benchmark program, followed by each figure as a
// ratio to its floor: the same work done the plainest way, measured in the
// same run. Medians over the repetitions (--benchmark_repetitions=N): the
// machine may be shared and noisy. Run pinned to one CPU (taskset) so that
// CPU time is what a person waits for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct FloorPair {
    std::string figure;  // a benchmark's full name
    std::string floor;
    // A counter to compare (a rate); empty for CPU time per iteration.
    std::string counter;
};

class FloorReporter : public benchmark::ConsoleReporter {
public:
    explicit FloorReporter(std::vector<FloorPair> pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            Values& v = m_values[run.benchmark_name()];
            v.cpuMs.push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations) * 1e3);
            for (const auto& [name, counter] : run.counters)
                v.counters[name].push_back(counter.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nFigure beside its floor (medians of the repetitions):\n");
        for (const FloorPair& pair : m_pairs) {
            const double figure = median(pair.figure, pair.counter);
            const double floor = median(pair.floor, pair.counter);
            if (figure < 0 || floor <= 0) {
                std::printf("  %s: not measured\n", pair.figure.c_str());
                continue;
            }
            const char* unit = pair.counter.empty() ? "ms CPU" : pair.counter.c_str();
            // Times: how many floors the figure takes; rates: what share of
            // the floor's rate it reaches.
            std::printf("  %-40s %10.2f %s  floor %10.2f  ratio %.2f\n", pair.figure.c_str(), figure, unit, floor,
                        figure / floor);
        }
        std::fflush(stdout);
    }

private:
    struct Values {
        std::vector<double> cpuMs;
        std::map<std::string, std::vector<double>> counters;
    };

    double median(const std::string& name, const std::string& counter) const
    {
        const auto found = m_values.find(name);
        if (found == m_values.end())
            return -1;
        std::vector<double> v = counter.empty() ? found->second.cpuMs : std::vector<double>();
        if (!counter.empty()) {
            const auto c = found->second.counters.find(counter);
            if (c != found->second.counters.end())
                v = c->second;
        }
        if (v.empty())
            return -1;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }

    std::vector<FloorPair> m_pairs;
    std::map<std::string, Values> m_values;
};

}  // namespace bench
