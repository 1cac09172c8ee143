// Writes the indicator book's pages from the catalogue's own records: one page
// per described function, at topics/<group>/<name>.htm (group lower-cased,
// blanks as "_"), with its inputs, parameters (default and range) and outputs,
// plus the project file, contents and index of the book.
//
//   make_indicator_help <descriptions.txt> <output folder>
//   make_indicator_help --list      (every catalogue function: group, name, hint)
//
// descriptions.txt: blocks separated by blank lines; the first line of a block
// is the function's name, the rest its description (HTML allowed).
#include "core/rv_html.h"
#include "ta_libc.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes fixed notation and then trims it: 2.5 at precision 2 is first "2.50", then "2.5", and 2
// goes from "2.00" through "2." to "2".
std::string number(double value, int precision)
{
    char buffer[64];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    // to_chars adds no terminating zero, so the text is built from the range up to res.ptr.
    std::string text(buffer, res.ptr);
    // Zeros are cut only after a decimal point. Without this test 100 at precision 0 would shrink
    // to "1".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

// The catalogue marks an open end with a bound near the largest float.
std::string rangeText(double min, double max, int precision)
{
    // Integer ranges come through here as doubles too. An int cannot reach 1e37, so they print
    // both ends: 2 and 100000 give "2 to 100000".
    const double kOpen = 1e37;
    const bool noMin = min <= -kOpen, noMax = max >= kOpen;
    if (noMin && noMax)
        return "any value";
    if (noMax)
        return number(min, precision) + " or more";
    if (noMin)
        return number(max, precision) + " or less";
    return number(min, precision) + " to " + number(max, precision);
}

// "outRealUpperBand" becomes "Upper Band", "outMACDSignal" "MACD Signal".
std::string outputName(std::string name)
{
    if (name.rfind("out", 0) == 0)
        name = name.substr(3);
    // The kind is dropped only when a capital follows it, so "RealUpperBand" becomes "UpperBand"
    // while a bare "Real" is left for the test below.
    for (const char* kind : {"Real", "Integer"}) {
        const std::string k = kind;
        if (name.size() > k.size() && name.rfind(k, 0) == 0 && std::isupper(static_cast<unsigned char>(name[k.size()])))
            name = name.substr(k.size());
    }
    // "outReal" arrives here as "Real" and "out" as an empty text; neither tells the reader
    // anything, so both are shown as "Value".
    if (name == "Real" || name == "Integer" || name.empty())
        return "Value";
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // Both tests answer false past the end of the name, which lets the loop look at i + 1 on
        // the last letter.
        const auto up = [&](size_t k) { return k < name.size() && std::isupper(static_cast<unsigned char>(name[k])); };
        const auto low = [&](size_t k) { return k < name.size() && std::islower(static_cast<unsigned char>(name[k])); };
        // A blank goes before a capital that follows a small letter, or that ends a run of
        // capitals and starts a word. In "MACDSignal" the S stands between D and i and gets one;
        // the C stands between A and D and does not.
        if (i > 0 && up(i) && (low(i - 1) || (up(i - 1) && low(i + 1))))
            out += ' ';
        out += name[i];
    }
    return out;
}

// Gives the folder part of a page's path, so "Overlap Studies" becomes "overlap_studies". The same
// text ends up in links, which is why blanks are replaced.
std::string folderOf(const std::string& group)
{
    std::string out;
    for (char c : group)
        out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The cast to unsigned char above matters because tolower is undefined for negative char
    // values.
    return out;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string inputText(const TA_InputParameterInfo& in)
{
    if (in.type == TA_Input_Real)
        return "a series of values (prices or another indicator's output)";
    if (in.type == TA_Input_Integer)
        return "a series of whole numbers";
    // For price inputs the flags are a set of bits, and one input may ask for several fields.
    // High, low and close together give "prices: high, low, close", in the order of this table
    // whatever the order of the bits.
    static const std::pair<int, const char*> kFields[] = {
        {TA_IN_PRICE_OPEN, "open"},   {TA_IN_PRICE_HIGH, "high"},     {TA_IN_PRICE_LOW, "low"},
        {TA_IN_PRICE_CLOSE, "close"}, {TA_IN_PRICE_VOLUME, "volume"}, {TA_IN_PRICE_OPENINTEREST, "open interest"},
    };
    std::string fields;
    for (const auto& field : kFields) {
        if (in.flags & field.first) {
            if (!fields.empty())
                fields += ", ";
            fields += field.second;
        }
    }
    return "prices: " + fields;
}

// The first match wins, so the order of the tests decides when several flags are set: an output
// marked both dashed and upper limit is called "dashed line". Flags not tested here fall through
// to "line".
std::string outputStyle(const TA_OutputParameterInfo& out)
{
    if (out.flags & TA_OUT_HISTO)
        return "histogram";
    if (out.flags & TA_OUT_DOT)
        return "dots";
    if (out.flags & (TA_OUT_DASH_LINE | TA_OUT_DOT_LINE))
        return "dashed line";
    if (out.flags & (TA_OUT_UPPER_LIMIT | TA_OUT_LOWER_LIMIT))
        return "band line";
    return "line";
}

void writeParameters(std::ostream& page, const TA_FuncInfo& info)
{
    if (info.nbOptInput == 0) {
        page << "<p>This indicator has no parameters.</p>\n";
        return;
    }
    page << "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
            "<tr><th>Parameter</th><th>Default</th><th>Allowed values</th><th>Meaning</th></tr>\n";
    for (unsigned int i = 0; i < info.nbOptInput; ++i) {
        const TA_OptInputParameterInfo* opt = nullptr;
        // A parameter whose record cannot be read gets no row; the rest of the table is still
        // written.
        if (TA_GetOptInputParameterInfo(info.handle, i, &opt) != TA_SUCCESS || !opt)
            continue;
        std::string range;
        std::string def;
        // The type tells which structure dataSet points to, so each case must cast to its own. The
        // pointer is tested before use in each of them, and a null one leaves the range cell
        // empty.
        switch (opt->type) {
        case TA_OptInput_RealRange: {
            const auto* r = static_cast<const TA_RealRange*>(opt->dataSet);
            // At least two decimals are kept, so that a default of 0.02 under a precision of 0 is
            // not printed as "0". The extra zeros do no harm, since number() trims them.
            const int precision = std::max(r ? static_cast<int>(r->precision) : 0, 2);
            def = number(opt->defaultValue, precision);
            if (r)
                range = rangeText(r->min, r->max, precision);
            break;
        }
        case TA_OptInput_IntegerRange: {
            const auto* r = static_cast<const TA_IntegerRange*>(opt->dataSet);
            def = number(opt->defaultValue, 0);
            if (r)
                range = rangeText(r->min, r->max, 0);
            break;
        }
        case TA_OptInput_RealList:
        case TA_OptInput_IntegerList: {
            def = number(opt->defaultValue, 0);
            if (opt->type == TA_OptInput_IntegerList) {
                const auto* l = static_cast<const TA_IntegerList*>(opt->dataSet);
                for (unsigned int k = 0; l && k < l->nbElement; ++k) {
                    // Each choice is written as value and name, and the name of the default is
                    // repeated beside its number. With the choices 0 SMA and 1 EMA and a default
                    // of 0, the range reads "0 SMA, 1 EMA" and the default "0 (SMA)".
                    range += (k ? ", " : "") + std::to_string(l->data[k].value) + " " + l->data[k].string;
                    if (l->data[k].value == static_cast<int>(opt->defaultValue))
                        def += std::string(" (") + l->data[k].string + ")";
                }
            } else {
                const auto* l = static_cast<const TA_RealList*>(opt->dataSet);
                for (unsigned int k = 0; l && k < l->nbElement; ++k)
                    range += (k ? ", " : "") + number(l->data[k].value, 2) + " " + l->data[k].string;
            }
            break;
        }
        }
        // Catalogue texts are plain text, so they are escaped before they go into the page. The
        // parameter's internal name stands in when there is no display name.
        page << "<tr><td>" << rvEscapeHtml(opt->displayName ? opt->displayName : opt->paramName) << "</td><td>"
             << rvEscapeHtml(def) << "</td><td>" << rvEscapeHtml(range) << "</td><td>"
             << rvEscapeHtml(opt->hint ? opt->hint : "") << "</td></tr>\n";
    }
    page << "</table>\n";
}

// What main keeps of each page written, copied out of the catalogue's record. After sorting, the
// index, contents, keyword and project files are all made from these. The path serves both as a
// file below the output folder and as a link from index.htm.
struct Page {
    std::string group;
    std::string name;
    std::string hint;
    std::string path;  // relative to the book
};

// Walks the groups, then the functions of each, and prints one tab-separated line per function.
// The result is the program's exit code: 1 when the group table cannot be had, else 0. A group
// without a function table is skipped.
int list()
{
    TA_StringTable* groups = nullptr;
    if (TA_GroupTableAlloc(&groups) != TA_SUCCESS)
        return 1;
    for (unsigned int g = 0; g < groups->size; ++g) {
        TA_StringTable* functions = nullptr;
        if (TA_FuncTableAlloc(groups->string[g], &functions) != TA_SUCCESS)
            continue;
        for (unsigned int f = 0; f < functions->size; ++f) {
            const TA_FuncHandle* handle = nullptr;
            const TA_FuncInfo* info = nullptr;
            // The handle must be found before the information is asked for; && keeps that order
            // and skips the line if either fails.
            if (TA_GetFuncHandle(functions->string[f], &handle) == TA_SUCCESS &&
                TA_GetFuncInfo(handle, &info) == TA_SUCCESS)
                std::cout << info->group << '\t' << info->name << '\t' << info->hint << '\n';
        }
        // Each group allocates its own function table, so it is freed on every round. The group
        // table has to last until the loop ends, because its strings name the groups.
        TA_FuncTableFree(functions);
    }
    TA_GroupTableFree(groups);
    return 0;
}

// Reads line by line, with an empty name meaning that the next text line starts a block. A file
// that cannot be opened gives an empty map, and a name that occurs twice keeps its last
// description.
std::map<std::string, std::string> readDescriptions(const std::string& path)
{
    std::ifstream in(path);
    std::map<std::string, std::string> out;
    std::string line, name, text;
    auto flush = [&] {
        // Several blank lines in a row, or blank lines at the top, call this with no name and so
        // store nothing.
        if (!name.empty())
            out[name] = text;
        name.clear();
        text.clear();
    };
    while (std::getline(in, line)) {
        // Only a wholly empty line ends a block; one that holds spaces counts as text.
        if (line.empty()) {
            flush();
        } else if (name.empty()) {
            name = line;
        } else {
            text += line + "\n";
        }
    }
    // The last block may end with the file instead of a blank line, and would be lost without this
    // call.
    flush();
    return out;
}

}  // namespace

// Writes the pages first and then the files that list them. Exit code 2 means wrong arguments, and
// 1 that the library did not start or a described name is unknown.
int main(int argc, char** argv)
{
    // The catalogue calls, those of list() included, need the library initialised.
    if (TA_Initialize() != TA_SUCCESS)
        return 1;
    if (argc == 2 && std::string(argv[1]) == "--list")
        return list();
    if (argc != 3) {
        std::cerr << "usage: make_indicator_help <descriptions.txt> <output folder>\n";
        return 2;
    }
    const auto descriptions = readDescriptions(argv[1]);
    const fs::path outDir = argv[2];
    std::vector<Page> pages;
    for (const auto& [name, description] : descriptions) {
        const TA_FuncHandle* handle = nullptr;
        const TA_FuncInfo* info = nullptr;
        // An unknown name ends the run at once. Pages already written stay on disk, but index,
        // contents, keywords and project are not written.
        if (TA_GetFuncHandle(name.c_str(), &handle) != TA_SUCCESS || TA_GetFuncInfo(handle, &info) != TA_SUCCESS) {
            std::cerr << "not in the catalogue: " << name << "\n";
            return 1;
        }
        // For BBANDS of the group "Overlap Studies" the path is
        // "topics/overlap_studies/bbands.htm".
        Page p{info->group, info->name, info->hint,
               "topics/" + folderOf(info->group) + "/" + lower(info->name) + ".htm"};
        // An ofstream does not create folders. Functions of one group share a folder, and
        // create_directories accepts one that is already there.
        fs::create_directories((outDir / p.path).parent_path());
        std::ofstream page(outDir / p.path);
        // The description goes in as it stands so that its HTML takes effect; the name, hint and
        // group are escaped.
        page << "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>"
             << rvEscapeHtml(p.name) << " - " << rvEscapeHtml(p.hint) << "</title>\n</head>\n<body>\n<h1>"
             << rvEscapeHtml(p.name) << ": " << rvEscapeHtml(p.hint) << "</h1>\n<p><i>Group: " << rvEscapeHtml(p.group)
             << "</i></p>\n"
             << description << "<h2>Inputs</h2>\n<ul>\n";
        for (unsigned int i = 0; i < info->nbInput; ++i) {
            const TA_InputParameterInfo* in = nullptr;
            if (TA_GetInputParameterInfo(handle, i, &in) == TA_SUCCESS && in)
                page << "<li>" << rvEscapeHtml(inputText(*in)) << "</li>\n";
        }
        page << "</ul>\n<h2>Parameters</h2>\n";
        writeParameters(page, *info);
        page << "<h2>Outputs</h2>\n<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
                "<tr><th>Output</th><th>Drawn as</th></tr>\n";
        for (unsigned int i = 0; i < info->nbOutput; ++i) {
            const TA_OutputParameterInfo* out = nullptr;
            if (TA_GetOutputParameterInfo(handle, i, &out) == TA_SUCCESS && out) {
                const std::string outName = outputName(out->paramName ? out->paramName : "");
                page << "<tr><td>" << rvEscapeHtml(outName) << "</td><td>" << outputStyle(*out) << "</td></tr>\n";
            }
        }
        // Pages lie two folders below the book, topics and the group, hence the two steps up.
        // Another folder level would need another step here.
        page << "</table>\n<hr>\n<p><small><a href=\"../../index.htm\">All indicators</a></small></p>\n"
                "</body>\n</html>\n";
        pages.push_back(p);
    }
    // The loop below starts a heading whenever the group changes, so pages of one group must stand
    // together. Until now they are in name order with the groups mixed, which would repeat
    // headings.
    std::sort(pages.begin(), pages.end(),
              [](const Page& a, const Page& b) { return a.group != b.group ? a.group < b.group : a.name < b.name; });

    std::ofstream index(outDir / "index.htm");
    index << "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
             "<title>Quarvel indicators</title>\n</head>\n<body>\n<h1>Quarvel indicators</h1>\n"
             "<p>One page per indicator: what it measures, how it is read, its inputs, its parameters with their "
             "defaults and allowed values, and its outputs.</p>\n";
    std::ofstream contents(outDir / "quarvel_indicators.hhc");
    contents << "<html><body>\n<ul>\n<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Quarvel "
                "indicators\"><param name=\"Local\" value=\"index.htm\"></object>\n<ul>\n";
    std::string group;
    for (const Page& p : pages) {
        // Index and contents grow side by side. A new group first closes the list of the one
        // before; for the first group there is none, which the empty name shows.
        if (p.group != group) {
            if (!group.empty()) {
                index << "</ul>\n";
                contents << "</ul>\n";
            }
            group = p.group;
            index << "<h2>" << rvEscapeHtml(group) << "</h2>\n<ul>\n";
            contents << "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" << rvEscapeHtml(group)
                     << "\"></object>\n<ul>\n";
        }
        index << "<li><a href=\"" << p.path << "\">" << rvEscapeHtml(p.name) << "</a> - " << rvEscapeHtml(p.hint)
              << "</li>\n";
        contents << "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\""
                 << rvEscapeHtml(p.name + " - " + p.hint) << "\"><param name=\"Local\" value=\"" << p.path
                 << "\"></object>\n";
    }
    index << "</ul>\n</body>\n</html>\n";
    // Closes three lists: that of the last group, the one under the book's top entry, and the
    // outermost.
    contents << "</ul>\n</ul>\n</ul>\n</body></html>\n";

    std::ofstream keys(outDir / "quarvel_indicators.hhk");
    keys << "<html><body>\n<ul>\n";
    for (const Page& p : pages) {
        keys << "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" << rvEscapeHtml(p.name)
             << "\"><param name=\"Local\" value=\"" << p.path << "\"></object>\n";
        // Each page gets two keywords with the same target, so a reader can look it up by its
        // short name or by the words of its hint.
        keys << "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" << rvEscapeHtml(p.hint)
             << "\"><param name=\"Local\" value=\"" << p.path << "\"></object>\n";
    }
    keys << "</ul>\n</body></html>\n";

    // The contents and index names in here must stay the same as the files opened above. Pages are
    // listed relative to the project file's own folder, the form in which the paths are kept.
    std::ofstream project(outDir / "quarvel_indicators.hhp");
    project << "[OPTIONS]\nCompiled file=quarvel_indicators.chm\nContents file=quarvel_indicators.hhc\n"
               "Index file=quarvel_indicators.hhk\nTitle=Quarvel Indicators\nDefault topic=index.htm\n"
               "Charset=UTF-8\n\n[FILES]\nindex.htm\n";
    for (const Page& p : pages)
        project << p.path << "\n";
    std::cout << pages.size() << " indicator pages\n";
    return 0;
}
