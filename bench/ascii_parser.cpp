// Throughput of the ASCII price parser beside a bare loop over the same text
// that only splits lines and fields and converts the numbers.
#include "core/rv_ascii_parser.h"
#include "core/rv_price_history.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A quote-service reply: header, then one bar per day over about 40 years.
const std::string& sampleText()
{
    // Built once, on the first call, and then returned by reference; both benchmarks fetch it
    // before their timed loops, which keeps the generation out of the results.
    static const std::string text = [] {
        std::string s = "Date,Open,High,Low,Close,Volume\n";
        char line[128];
        double price = 100;
        int n = 0;
        for (int year = 1980; year < 2020; ++year) {
            for (int month = 1; month <= 12; ++month) {
                // Days stop at 28 so that every date exists in any month; 40 years of 12 x 28 days
                // give 13,440 bars.
                for (int day = 1; day <= 28; ++day, ++n) {
                    // A repeatable step of -0.99 to +1.00: n = 0 gives -99 / 100, so the first
                    // price is 99.01; n = 1 gives 119 - 99 = 20, so the next is 99.21. The floor
                    // of 5 keeps the low, price - 1.5, positive.
                    price += ((n * 7919) % 200 - 99) / 100.0;
                    if (price < 5)
                        price = 5;
                    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%d\n", year, month, day, price,
                                  price + 1.25, price - 1.5, price + 0.25, 1000000 + (n * 104729) % 900000);
                    s += line;
                }
            }
        }
        return s;
    }();
    return text;
}

void BM_Parser(benchmark::State& state)
{
    const std::string& text = sampleText();
    const RvAsciiParser::RvAsciiFieldId fields[] = {RvAsciiParser::eDate,  RvAsciiParser::eOpen,
                                                    RvAsciiParser::eHigh,  RvAsciiParser::eLow,
                                                    RvAsciiParser::eClose, RvAsciiParser::eVolume};
    std::vector<unsigned int> errors;
    for (auto _ : state) {
        // A new history per iteration, so that each parse starts empty; making and destroying it
        // is timed, as it is for the floor's vectors.
        RvPriceHistory history(Rv::eSpot, Rv::eDaily);
        RvAsciiParser::parseAsciiStmForHistory(text.data(), static_cast<unsigned int>(text.size()), fields, 6, true,
                                               Rv::eYMD, 5, errors, &history);
        benchmark::DoNotOptimize(history.close());
        // Without this check a parse that stored nothing would show up as a very fast one.
        if (history.numBars() == 0 || !errors.empty())
            state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Parser)->Unit(benchmark::kMillisecond);

// The floor: split into lines and fields, convert with std::from_chars,
// append the values to plain vectors.
void BM_SplitAndConvert(benchmark::State& state)
{
    const std::string& text = sampleText();
    for (auto _ : state) {
        std::vector<long long> dates;
        std::vector<double> columns[5];
        dates.reserve(1000);
        for (auto& c : columns)
            c.reserve(1000);
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end && *p != '\n')
            ++p;  // header
        // Each round starts on the newline that ended the line before; after the last row the step
        // over it reaches end and the loop breaks, so no empty row is added.
        while (p < end) {
            ++p;
            if (p >= end)
                break;
            int y = 0, m = 0, d = 0;
            // from_chars stops at the dash and + 1 steps over it; after the day p stays on the
            // comma, which the column loop skips itself.
            p = std::from_chars(p, end, y).ptr + 1;
            p = std::from_chars(p, end, m).ptr + 1;
            p = std::from_chars(p, end, d).ptr;
            // 1980-01-02 becomes (1980 * 100 + 1) * 100 + 2 = 19800102.
            dates.push_back((y * 100LL + m) * 100 + d);
            for (auto& c : columns) {
                ++p;  // separator
                double v = 0;
                p = std::from_chars(p, end, v).ptr;
                c.push_back(v);
            }
        }
        benchmark::DoNotOptimize(dates.data());
        benchmark::DoNotOptimize(columns[4].data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SplitAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace
