// Writes the sample chart-data folder shipped beside the program: a few
// securities with some years of synthetic daily bars, encoded by the same
// writer the chart-data tests use. Deterministic: the same bytes every run.
//
//   cmake --build <build> --target make_sample_chartdata
//   <build>/make_sample_chartdata resources/data/sample_chartdata

#include "vault_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Sample {
    const char* ticker;
    const char* name;
    double start;
    double drift;  // per bar
    double volume;
};

// A small linear congruential generator: the same walk on every machine.
class Walk {
public:
    explicit Walk(std::uint32_t seed) : m_state(seed) {}
    double next()  // uniform in [-1, 1)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 23) - 1.0;
    }

private:
    std::uint32_t m_state;
};

bool weekday(int year, int month, int day)
{
    // Zeller-like day of the week (0 = Sunday) from Sakamoto's method.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = month < 3 ? year - 1 : year;
    const int w = (y + y / 4 - y / 100 + y / 400 + t[month - 1] + day) % 7;
    return w != 0 && w != 6;
}

int daysIn(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::vector<vaultfx::Bar> bars(const Sample& s, std::uint32_t seed)
{
    std::vector<vaultfx::Bar> out;
    Walk walk(seed);
    double close = s.start;
    for (int year = 2014; year <= 2023; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysIn(year, month); ++day) {
                if (!weekday(year, month, day))
                    continue;
                const double open = close * (1 + 0.004 * walk.next());
                close = std::max(1.0, open * (1 + s.drift + 0.015 * walk.next()));
                const double high = std::max(open, close) * (1 + 0.006 * (walk.next() + 1));
                const double low = std::min(open, close) * (1 - 0.006 * (walk.next() + 1));
                const double volume = std::round(s.volume * (1.2 + walk.next()));
                // Dates are YYMMDD counted from 1900.
                const float date = float((year - 1900) * 10000 + month * 100 + day);
                auto cents = [](double v) { return float(std::round(v * 100) / 100); };
                out.push_back({date, cents(open), cents(high), cents(low), cents(close), float(volume)});
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    const Sample samples[] = {
        {"ACME", "ACME WIDGETS", 42.0, 0.0003, 1200000}, {"BOLT", "BOLT ENERGY", 18.5, 0.0001, 3500000},
        {"CRUX", "CRUX PHARMA", 95.0, 0.0004, 800000},   {"DUNE", "DUNE LOGISTICS", 27.0, -0.0001, 1500000},
        {"EMBR", "EMBER FOODS", 61.0, 0.0002, 600000},
    };
    std::vector<vaultfx::Bytes> records;
    unsigned int file = 1;
    for (const Sample& s : samples) {
        records.push_back(vaultfx::masterRecord(file, s.ticker, s.name, 'D'));
        vaultfx::writeFile(folder + "/F" + std::to_string(file) + ".DAT", vaultfx::barFile(bars(s, 7919u * file)));
        ++file;
    }
    vaultfx::writeFile(folder + "/MASTER", vaultfx::indexFile(vaultfx::masterHeader, records));
    return 0;
}
