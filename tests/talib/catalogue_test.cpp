// The catalogue's records, listed through the abstract interface, against the
// standard listing with the system's changes and its own functions.
#include "ta_libc.h"
#include "ta_test_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

using namespace ta_test;

namespace {

// Takes the place of each MATYPES mark in the records below. It has to match what actualListing
// writes for an integer list, down to the comma and space between entries, and must not contain
// the mark itself, or the loop in splitLines would never end.
const char kMATypes[] =
    R"(list={0:"SMA", 1:"EMA", 2:"WMA", 3:"DEMA", 4:"TEMA", 5:"TRIMA", 6:"KAMA", 7:"MAMA", 8:"T3"})";

// Records that replace the standard ones, and the own functions with the
// function each follows in its group.
const char kChangedRecords[] =
    R"rec(FUNCTION BOP group="Momentum Indicators" hint="Balance Of Power" camelCase="Bop" flags=0x0
  input 0 price "inPriceOHLC" flags=0xf
  option 0 integer-range "optInSmoothingPeriod" display="Smoothing Period" default=14 flags=0x0 hint="Number of period" range=[1,100000] suggested=[1,200,step 1]
  option 1 integer-list "optInSmoothingMAType" display="Smoothing MA" default=0 flags=0x0 hint="Type of Moving Average for Smoothing" MATYPES
  output 0 real "outBOPHist" flags=0x10
FUNCTION STOCHRSI group="Momentum Indicators" hint="Stochastic Relative Strength Index" camelCase="StochRsi" flags=0x8000000
  input 0 real "inReal" flags=0x0
  option 0 integer-range "optInTimePeriod" display="Time Period" default=14 flags=0x0 hint="Number of period" range=[2,100000] suggested=[4,200,step 1]
  option 1 integer-range "optInFastK_Period" display="Fast-K Period" default=5 flags=0x0 hint="Time period for building the Fast-K line" range=[1,100000] suggested=[1,200,step 1]
  option 2 integer-range "optInSlowK_Period" display="Slow-K Period" default=3 flags=0x0 hint="Smoothing for making the Slow-K line. Usually set to 3" range=[1,100000] suggested=[1,200,step 1]
  option 3 integer-list "optInSlowK_MAType" display="Slow-K MA" default=0 flags=0x0 hint="Type of Moving Average for Slow-K" MATYPES
  option 4 integer-range "optInSlowD_Period" display="Slow-D Period" default=3 flags=0x0 hint="Smoothing for making the Slow-D line" range=[1,100000] suggested=[1,200,step 1]
  option 5 integer-list "optInSlowD_MAType" display="Slow-D MA" default=0 flags=0x0 hint="Type of Moving Average for Slow-D" MATYPES
  output 0 real "outSlowK" flags=0x1
  output 1 real "outSlowD" flags=0x4
)rec";

// The text goes in after the complete record of the function named first: NVI and NVIMA after
// ADOSC, and VLQ after STOCHRSI, whose record is itself a replaced one. The rec delimiter is
// needed because one hint ends in a parenthesis followed by a quote, which would close a plain raw
// string.
const std::pair<const char*, const char*> kOwnRecords[] = {
    {"ADOSC", R"rec(FUNCTION NVI group="Volume Indicators" hint="Negative Volume Index" camelCase="Nvi" flags=0x0
  input 0 price "inPriceCV" flags=0x18
  output 0 real "outReal" flags=0x1
FUNCTION NVIMA group="Volume Indicators" hint="Negative Volume Index with Moving Average" camelCase="NviMa" flags=0x0
  input 0 price "inPriceCV" flags=0x18
  option 0 integer-range "optInTimePeriod" display="Time Period" default=30 flags=0x0 hint="Number of period" range=[1,100000] suggested=[1,200,step 1]
  option 1 integer-list "optInMAType" display="MA Type" default=0 flags=0x0 hint="Type of Moving Average" MATYPES
  output 0 real "outNVI" flags=0x1
  output 1 real "outNVIMA" flags=0x4
)rec"},
    {"OBV", R"rec(FUNCTION PVI group="Volume Indicators" hint="Positive Volume Index" camelCase="Pvi" flags=0x0
  input 0 price "inPriceCV" flags=0x18
  output 0 real "outReal" flags=0x1
FUNCTION PVIMA group="Volume Indicators" hint="Positive Volume Index with Moving Average" camelCase="PviMa" flags=0x0
  input 0 price "inPriceCV" flags=0x18
  option 0 integer-range "optInTimePeriod" display="Time Period" default=30 flags=0x0 hint="Number of period" range=[1,100000] suggested=[1,200,step 1]
  option 1 integer-list "optInMAType" display="MA Type" default=0 flags=0x0 hint="Type of Moving Average" MATYPES
  output 0 real "outPVI" flags=0x1
  output 1 real "outPVIMA" flags=0x4
FUNCTION PVI_MACD group="Volume Indicators" hint="Positive Volume Index MACD" camelCase="PviMacd" flags=0x0
  input 0 price "inPriceCV" flags=0x18
  option 0 integer-range "optInFastPeriod" display="Fast Period" default=30 flags=0x0 hint="Number of period for the fast MA" range=[2,100000] suggested=[4,200,step 1]
  option 1 integer-list "optInFastMAType" display="Fast MA" default=0 flags=0x0 hint="Type of Moving Average for fast MA" MATYPES
  option 2 integer-range "optInSlowPeriod" display="Slow Period" default=50 flags=0x0 hint="Number of period for the slow MA" range=[2,100000] suggested=[4,200,step 1]
  option 3 integer-list "optInSlowMAType" display="Slow MA" default=0 flags=0x0 hint="Type of Moving Average for slow MA" MATYPES
  option 4 integer-range "optInSignalPeriod" display="Signal Period" default=5 flags=0x0 hint="Smoothing for the signal line (nb of period)" range=[1,100000] suggested=[1,200,step 1]
  option 5 integer-list "optInSignalMAType" display="Signal MA" default=0 flags=0x0 hint="Type of Moving Average for signal line" MATYPES
  output 0 real "outPVIMACD" flags=0x1
  output 1 real "outPVIMACDSignal" flags=0x4
  output 2 real "outPVIMACDHist" flags=0x10
)rec"},
    {"PPO", R"rec(FUNCTION RMO group="Momentum Indicators" hint="Rahul Mohindar Oscilator" camelCase="Rmo" flags=0x0
  input 0 price "inPriceHLC" flags=0xe
  option 0 integer-range "optInShortTimePeriod" display="Short Time Period" default=2 flags=0x0 hint="Number of period" range=[1,100000] suggested=[1,200,step 1]
  option 1 integer-range "optInMediumTimePeriod" display="Medium Time Period" default=30 flags=0x0 hint="Number of medium period" range=[1,100000] suggested=[1,200,step 1]
  option 2 integer-range "optInLongTimePeriod" display="Long Time Period" default=81 flags=0x0 hint="Number of long period" range=[1,100000] suggested=[1,200,step 1]
  output 0 real "outRMO" flags=0x1
  output 1 real "outRMOSignal" flags=0x4
  output 2 real "outRMOOsc" flags=0x10
)rec"},
    {"STOCHRSI",
     R"rec(FUNCTION VLQ group="Momentum Indicators" hint="Velquin Trend Index" camelCase="Vlq" flags=0x8000000
  input 0 price "inPriceOHLC" flags=0xf
  option 0 real-range "optRealFilter" display="Filter" default=5 flags=0x100000 hint="Filter value to remove noise" range=[0.01,3e+37] precision=2 suggested=[1,10,step 0.5]
  option 1 integer-range "optInNumWaves" display="Number of previous waves" default=3 flags=0x0 hint="Number of previous waves to be used for measuring trend strength" range=[2,100000] suggested=[3,200,step 1]
  output 0 real "VLQ" flags=0x1
)rec"},
};

// Works on its own copy of the text, since the marks are replaced in place. Each record text ends
// in a newline, after which getline gives no further line, so no empty line gets into the listing.
std::vector<std::string> splitLines(std::string text)
{
    for (auto at = text.find("MATYPES"); at != std::string::npos; at = text.find("MATYPES"))
        text.replace(at, 7, kMATypes);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each function's record as its lines, keyed by name.
std::map<std::string, std::vector<std::string>> recordsOf(const std::vector<std::string>& lines)
{
    std::map<std::string, std::vector<std::string>> records;
    std::string name;
    for (const auto& line : lines) {
        // rfind with position 0 matches only at the start of the line. The name runs from index 9
        // to the next space: for BOP that space is at index 12, so substr(9, 3) gives the name.
        if (line.rfind("FUNCTION ", 0) == 0)
            name = line.substr(9, line.find(' ', 9) - 9);
        // Lines ahead of the first FUNCTION line would be filed under the empty name.
        // kChangedRecords starts with a FUNCTION line, so that name stays absent, and
        // expectedListing relies on this when it looks up the empty name it uses for groups.
        records[name].push_back(line);
    }
    return records;
}

// Builds the expected lines in one pass over the standard file: changed records replace whole
// records, a few single lines are edited, and own records go in behind the function they follow.
// Their position matters, because the test compares line by line.
std::vector<std::string> expectedListing()
{
    // If the file cannot be opened, the loop reads nothing and the result stays empty, which the
    // test's minimum size catches.
    std::ifstream in(dataPath("standard-catalogue.txt"));
    std::vector<std::string> file;
    for (std::string line; std::getline(in, line);)
        file.push_back(line);
    const auto changed = recordsOf(splitLines(kChangedRecords));
    std::map<std::string, std::vector<std::string>> own;
    for (const auto& record : kOwnRecords)
        own[record.first] = splitLines(record.second);

    std::vector<std::string> result;
    std::string current;
    bool skipping = false;
    // Reads current at the time of the call, so it has to run before current moves on to the next
    // name. A key that the file does not contain is never reached, and its records would be absent
    // from the result.
    auto flushOwn = [&] {
        auto found = own.find(current);
        if (found != own.end())
            result.insert(result.end(), found->second.begin(), found->second.end());
    };
    for (std::string line : file) {
        // A GROUP line ends the record before it as well, so own records behind the last function
        // of a group stay in that group.
        const bool head = line.rfind("FUNCTION ", 0) == 0 || line.rfind("GROUP ", 0) == 0;
        if (head) {
            flushOwn();
            current = line.rfind("FUNCTION ", 0) == 0 ? line.substr(9, line.find(' ', 9) - 9) : "";
            // The replacement is written at once, and the flag then drops the standard head line
            // and its parameter lines until the next head.
            skipping = changed.count(current) > 0;
            if (skipping)
                result.insert(result.end(), changed.at(current).begin(), changed.at(current).end());
        }
        if (skipping)
            continue;
        // The ten characters replaced include the space after the 5, so the new text has to bring
        // its own. If the default is not found, replace throws and the test fails.
        if (current == "BBANDS" && line.find("\"optInTimePeriod\"") != std::string::npos)
            line.replace(line.find("default=5 "), 10, "default=20 ");
        // The whole line has to match, so an output with another name, index or flags is left as
        // the file has it.
        if ((current.rfind("CDL", 0) == 0 || current == "HT_TRENDMODE") &&
            line == "  output 0 integer \"outInteger\" flags=0x1")
            line = "  output 0 real \"outReal\" flags=0x1";
        result.push_back(line);
    }
    // The last function has no head line after it to trigger this.
    flushOwn();
    return result;
}

// %g drops trailing zeros, so 5 gives 5, 0.01 gives 0.01 and 3e37 gives 3e+37, as the records
// spell them. std::to_string would give 5.000000.
std::string number(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// The prefix is written out because the # form of %x prints zero as a bare 0, where the listing
// has 0x0.
std::string hexFlags(int flags)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%x", static_cast<unsigned>(flags));
    return buffer;
}

// The catalogue as the abstract interface presents it, in the listing's form.
std::vector<std::string> actualListing()
{
    std::vector<std::string> out;
    TA_StringTable* groups = nullptr;
    // A failure gives an empty list, which the size comparison in the test then reports.
    if (TA_GroupTableAlloc(&groups) != TA_SUCCESS)
        return out;
    for (unsigned g = 0; g < groups->size; ++g) {
        out.push_back(std::string("GROUP \"") + groups->string[g] + "\"");
        TA_StringTable* funcs = nullptr;
        // The group's head is already in the list, so a failure here leaves it without functions
        // and the comparison stops there.
        if (TA_FuncTableAlloc(groups->string[g], &funcs) != TA_SUCCESS)
            continue;
        for (unsigned k = 0; k < funcs->size; ++k) {
            const TA_FuncHandle* h = nullptr;
            const TA_FuncInfo* fi = nullptr;
            // The handle has to be fetched first, and the || skips the second call when that
            // fails. The MISSING line keeps the function's place, so the failed comparison names
            // it.
            if (TA_GetFuncHandle(funcs->string[k], &h) != TA_SUCCESS || TA_GetFuncInfo(h, &fi) != TA_SUCCESS) {
                out.push_back(std::string("MISSING ") + funcs->string[k]);
                continue;
            }
            // The order, spacing and quoting of the fields are the format of the listing file and
            // of the records above, so a change here has to be made in those too.
            out.push_back(std::string("FUNCTION ") + fi->name + " group=\"" + fi->group + "\" hint=\"" + fi->hint +
                          "\" camelCase=\"" + fi->camelCaseName + "\" flags=" + hexFlags(fi->flags));
            for (unsigned i = 0; i < fi->nbInput; ++i) {
                const TA_InputParameterInfo* ip = nullptr;
                TA_GetInputParameterInfo(h, i, &ip);
                const char* kind = ip->type == TA_Input_Price  ? "price"
                                   : ip->type == TA_Input_Real ? "real"
                                                               : "integer";
                out.push_back("  input " + std::to_string(i) + " " + kind + " \"" + ip->paramName +
                              "\" flags=" + hexFlags(ip->flags));
            }
            for (unsigned i = 0; i < fi->nbOptInput; ++i) {
                const TA_OptInputParameterInfo* oi = nullptr;
                TA_GetOptInputParameterInfo(h, i, &oi);
                // Indexed by the value of the option's type, so the order has to follow the
                // library's enum.
                static const char* const kinds[] = {"real-range", "real-list", "integer-range", "integer-list"};
                std::string line = "  option " + std::to_string(i) + " " + kinds[oi->type] + " \"" + oi->paramName +
                                   "\" display=\"" + oi->displayName + "\" default=" + number(oi->defaultValue) +
                                   " flags=" + hexFlags(oi->flags) + " hint=\"" + oi->hint + "\"";
                // dataSet is an untyped pointer, and the type of the option decides which struct
                // it points to. Each branch has to cast to the struct of its own type; of the two
                // ranges, only the real one has a precision.
                if (oi->type == TA_OptInput_RealRange) {
                    auto* r = static_cast<const TA_RealRange*>(oi->dataSet);
                    line += " range=[" + number(r->min) + "," + number(r->max) +
                            "] precision=" + std::to_string(r->precision) + " suggested=[" +
                            number(r->suggested_start) + "," + number(r->suggested_end) + ",step " +
                            number(r->suggested_increment) + "]";
                } else if (oi->type == TA_OptInput_IntegerRange) {
                    auto* r = static_cast<const TA_IntegerRange*>(oi->dataSet);
                    line += " range=[" + std::to_string(r->min) + "," + std::to_string(r->max) + "] suggested=[" +
                            std::to_string(r->suggested_start) + "," + std::to_string(r->suggested_end) + ",step " +
                            std::to_string(r->suggested_increment) + "]";
                } else if (oi->type == TA_OptInput_IntegerList) {
                    auto* l = static_cast<const TA_IntegerList*>(oi->dataSet);
                    line += " list={";
                    // The separator goes before each entry but the first, which gives 0:"SMA",
                    // 1:"EMA" without a trailing comma.
                    for (unsigned e = 0; e < l->nbElement; ++e)
                        line += (e ? ", " : "") + std::to_string(l->data[e].value) + ":\"" + l->data[e].string + "\"";
                    line += "}";
                } else {
                    auto* l = static_cast<const TA_RealList*>(oi->dataSet);
                    line += " list={";
                    for (unsigned e = 0; e < l->nbElement; ++e)
                        line += (e ? ", " : "") + number(l->data[e].value) + ":\"" + l->data[e].string + "\"";
                    line += "}";
                }
                out.push_back(line);
            }
            for (unsigned i = 0; i < fi->nbOutput; ++i) {
                const TA_OutputParameterInfo* op = nullptr;
                TA_GetOutputParameterInfo(h, i, &op);
                out.push_back("  output " + std::to_string(i) + (op->type == TA_Output_Real ? " real" : " integer") +
                              " \"" + op->paramName + "\" flags=" + hexFlags(op->flags));
            }
        }
        // The lines in out are copies of the names, so the table can be released at the end of
        // each group.
        TA_FuncTableFree(funcs);
    }
    TA_GroupTableFree(groups);
    return out;
}

TEST(Catalogue, ListsTheStandardRecordsWithTheSystemsChangesAndOwnFunctions)
{
    const auto expected = expectedListing();
    const auto actual = actualListing();
    // Two empty listings would compare equal, so this makes sure that there is something to
    // compare.
    ASSERT_GT(expected.size(), 600u);
    // Stops at the first difference, since one line too many or too few shifts all that follow.
    // The number reported counts lines of the merged listing, not of the standard file.
    for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
    // The loop covers only the shorter listing; this catches lines left over at the end of the
    // longer one.
    EXPECT_EQ(actual.size(), expected.size());
}

TEST(Catalogue, OnlyTheIndexFunctionsHaveIntegerOutputs)
{
    // The indicator adapter binds every output with TA_SetOutputParamRealPtr;
    // the index functions are in a group that it passes over.
    std::vector<std::string> integerOutputs;
    // The callback is a plain function pointer, so the lambda cannot capture and reaches the
    // vector through the data argument.
    TA_ForEachFunc(
        [](const TA_FuncInfo* fi, void* data) {
            for (unsigned i = 0; i < fi->nbOutput; ++i) {
                const TA_OutputParameterInfo* op = nullptr;
                TA_GetOutputParameterInfo(fi->handle, i, &op);
                // The name is added once for each integer output, which is why MINMAXINDEX, with
                // two, is expected twice. The comparison also depends on the order in which the
                // functions are visited.
                if (op->type != TA_Output_Real)
                    static_cast<std::vector<std::string>*>(data)->push_back(fi->name);
            }
        },
        &integerOutputs);
    // TA-Lib's index functions keep their integer outputs; nothing else may.
    EXPECT_EQ(integerOutputs, (std::vector<std::string>{"MAXINDEX", "MININDEX", "MINMAXINDEX", "MINMAXINDEX"}));
}

}  // namespace
