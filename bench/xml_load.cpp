// Loading one long text node (lines of 64 bytes): the bounded loader beside
// the toolkit's own, whose time grows with the square of the text's length.
#include "core/rv_error.h"
#include "core/rv_xml_load.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

// Whole lines are added until the target is reached, so the result runs slightly over: for 262144
// bytes, 4096 lines after the 6-byte opening tag give 262150, and the closing tag makes 262157.
std::string longText(std::size_t bytes)
{
    std::string text = "<Desc>";
    const std::string line = std::string(63, 'x') + "\n";
    while (text.size() < bytes)
        text += line;
    return text + "</Desc>";
}

void BM_RvXmlLongText(benchmark::State& state)
{
    const std::string text = longText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        wxXmlDocument doc;
        if (RvXml::loadBuffer(text.data(), text.size(), doc) != Rv::eNoError)
            state.SkipWithError("load failed");
    }
    // The rate counts the real text size, tags included.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RvXmlLongText)->Arg(256 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_ToolkitLongText(benchmark::State& state)
{
    const std::string text = longText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Load consumes the stream, so each pass needs a new one; it reads the memory of text in
        // place.
        wxMemoryInputStream in(text.data(), text.size());
        wxXmlDocument doc;
        if (!doc.Load(in))
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// With quadratic cost a doubling takes about four times as long; 4 MiB would take some 64 times
// the 512 KiB run.
BENCHMARK(BM_ToolkitLongText)->Arg(128 << 10)->Arg(256 << 10)->Arg(512 << 10)->Unit(benchmark::kMillisecond);

}  // namespace
