// Indicator templates: list editing, copies, template files (round trip,
// order by "Index", bad files, safe replacement) and the default template
// loaded through the global settings.
#include "indicator_fixture.h"
#include "stub_indicator.h"
#include "test_home.h"

#include "analysis/rv_drawable.h"
#include "chart/rv_chart_document.h"
#include "chart/rv_template.h"
#include "app/rv_application.h"
#include "core/rv_error.h"
#include "core/rv_global_vars.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <clocale>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

typedef std::vector<RvObjectSmartPtr<RvIndicator>> IndicatorList;

// One application with the built-in indicators, as after start-up.
class TemplateEnvironment : public qtest::AppEnvironment {
public:
    void TearDown() override
    {
        // The global settings may hold a default template with indicators, so they are reset while
        // the base environment still stands.
        RvGlobalVars::resetToDefaults();
        AppEnvironment::TearDown();
    }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new TemplateEnvironment);

// A clone of a registered indicator with its first parameters set.
RvObjectSmartPtr<RvIndicator> make(const char* name, std::vector<RvDataValue> params = {})
{
    RvObjectSmartPtr<RvIndicator> indicator = qtest::makeIndicator(name);
    if (!indicator)
        return nullptr;
    // EXPECT and not ASSERT, which returns without a value and so cannot be used in a function
    // that returns one. A refused parameter is reported, and the indicator is returned all the
    // same.
    for (unsigned int i = 0; i < params.size(); ++i)
        EXPECT_EQ(indicator->setParam(i, params[i]), 0) << name << " parameter " << i;
    return indicator;
}

// SMA(7), BBANDS(20, 2.5, ...), RSI(14): integer and real parameters.
IndicatorList threeIndicators()
{
    // Later tests look these values up by position: 7 is parameter 0 of the first indicator, 2.5
    // is parameter 1 of the second. The fraction matters, since a decimal comma would show in it.
    return {make("SMA", {RvDataValue::fromInt(7)}),
            make("BBANDS", {RvDataValue::fromInt(20), RvDataValue::fromDouble(2.5)}), make("RSI")};
}

std::vector<wxString> namesOf(const RvTemplate& tmpl)
{
    std::vector<wxString> names;
    for (unsigned int i = 0; i < tmpl.numIndics(); ++i)
        names.push_back(tmpl.indicAt(i)->getName().string());
    return names;
}

std::string repeat(const char* s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// Files no template reader should choke on: a million nested elements (freeing
// such a tree recursively overflows the stack) and one of 16 MiB.
const std::string g_millionDeep = repeat("<a>", 1000000) + repeat("</a>", 1000000);
// 16u << 20 is 16,777,216 spaces, and the two tags add 35 characters. The nested file above has
// 7,000,000 characters, less than half of this, so the two try different limits.
const std::string g_tooLarge = "<QuarvelTemplate>" + std::string(16u << 20, ' ') + "</QuarvelTemplate>";

// The pointers hold no references, so they are good only as long as something else keeps the
// indicators. Comparing two such lists tells whether the templates hold the same objects, not
// merely equal ones.
std::vector<const RvIndicator*> pointersOf(const RvTemplate& tmpl)
{
    std::vector<const RvIndicator*> out;
    for (unsigned int i = 0; i < tmpl.numIndics(); ++i)
        out.push_back(tmpl.indicAt(i));
    return out;
}

std::string readFile(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    // The marker makes a failed read differ from an empty file, so a comparison with the expected
    // text fails visibly.
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return "<unreadable>";
    return text.ToStdString(wxConvUTF8);
}

void writeFile(const wxString& path, const std::string& text)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    // Opening with "wb" has already cut the file to length 0, which is all an empty text needs. A
    // failed ASSERT here leaves this helper but not the test that called it.
    if (!text.empty()) {
        ASSERT_TRUE(file.Write(text.data(), text.size()));
    }
}

// Every entry of a folder, names only, sorted.
std::vector<wxString> listFolder(const wxString& dir)
{
    wxArrayString found;
    // Hidden names are included so that a leftover temporary file shows even if its name begins
    // with a dot.
    wxDir::GetAllFiles(dir, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<wxString> names;
    for (const wxString& f : found)
        names.push_back(wxFileName(f).GetFullName());
    // The file system gives names in no fixed order; sorting lets tests compare them with a
    // written list.
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps what is logged, showing nothing.
class LogRecorder : public wxLog {
public:
    wxString text;

protected:
    // The level is dropped and messages are joined one per line, so a test can search the whole
    // text for a file name or a reason.
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { text += message + "\n"; }
};

// An indicator that files never hold (as price and volume).
RvIndicator* newUnstoredIndicator()
{
    // The bare pointer is meant to go straight into a template, which then holds the indicator.
    return new qtest::StubIndicator("UNSTORED", "Unstored", 0, "OUT", {}, RvIndicator::ePriceZone);
}

}  // namespace

TEST(RvTemplate, EditsItsListInPlace)
{
    RvTemplate tmpl;
    ASSERT_EQ(tmpl.addIndicators(threeIndicators()), 0);
    EXPECT_EQ(namesOf(tmpl), (std::vector<wxString>{"SMA", "BBANDS", "RSI"}));

    struct Case {
        const char* what;
        unsigned int index;
        std::vector<wxString> expected;
    };
    // The new indicator goes in front of the one at the given index: 2 puts EMA before RSI. Index
    // 3 equals the count and appends, and 5, past the end, does the same.
    for (const Case& c : {Case{"first", 0, {"EMA", "SMA", "BBANDS", "RSI"}},
                          Case{"before the last", 2, {"SMA", "BBANDS", "EMA", "RSI"}},
                          Case{"at the end", 3, {"SMA", "BBANDS", "RSI", "EMA"}},
                          Case{"past the end", 5, {"SMA", "BBANDS", "RSI", "EMA"}}}) {
        RvTemplate copy;
        // Assignment shares the indicators but gives the copy its own list, so the four insertions
        // start from the same three entries.
        copy = tmpl;
        RvObjectSmartPtr<RvIndicator> ema = make("EMA");
        EXPECT_EQ(copy.addIndicator(ema.get(), c.index), 0) << c.what;
        EXPECT_EQ(namesOf(copy), c.expected) << c.what;
        // One reference is the local pointer's, the other the template's; a template that cloned
        // what it is given would leave the count at 1.
        EXPECT_EQ(ema->numRefs(), 2) << c.what << ": held by reference";
    }
    EXPECT_EQ(tmpl.numIndics(), 3u) << "assigned copies share the list, not the vector";

    EXPECT_EQ(tmpl.addIndicator(nullptr, 0), Rv::eInvalidInput);
    // A null entry stops the append; what came before it stays.
    EXPECT_EQ(tmpl.addIndicators({make("EMA"), nullptr, make("WMA")}), Rv::eInvalidInput);
    // EMA stood before the null entry and was appended; WMA stood after it and was not.
    EXPECT_EQ(namesOf(tmpl), (std::vector<wxString>{"SMA", "BBANDS", "RSI", "EMA"}));

    // With four entries the last valid index is 3, so 4 is the first one that reading and removing
    // must refuse.
    EXPECT_EQ(tmpl.indicAt(4), nullptr);
    EXPECT_EQ(tmpl.removeAt(4), Rv::eInvalidIndex);
    EXPECT_EQ(tmpl.removeAt(1), 0);
    EXPECT_EQ(namesOf(tmpl), (std::vector<wxString>{"SMA", "RSI", "EMA"}));
}

TEST(RvTemplate, CopiesAreIndependentClonesAssignmentShares)
{
    RvTemplate original;
    ASSERT_EQ(original.addIndicators(threeIndicators()), 0);

    RvTemplate copy(original);
    ASSERT_EQ(namesOf(copy), namesOf(original));
    for (unsigned int i = 0; i < copy.numIndics(); ++i) {
        // Different addresses with equal parameters: the copy constructor cloned the indicators.
        EXPECT_NE(copy.indicAt(i), original.indicAt(i));
        EXPECT_TRUE(copy.indicAt(i)->isEqual(original.indicAt(i), RvIndicator::eCloneParams));
    }
    // Configuring the copy leaves the original alone.
    const_cast<RvIndicator*>(copy.indicAt(0))->setParam(0, RvDataValue::fromInt(50));
    EXPECT_EQ(original.indicAt(0)->getParams()[0].value.toInt(), 7);

    RvTemplate shared;
    shared = original;
    // Equal addresses here mean that assignment took over the same indicator objects, where the
    // copy constructor above made new ones.
    EXPECT_EQ(pointersOf(shared), pointersOf(original));
}

TEST(TemplateFile, RoundTripKeepsOrderAndParameters)
{
    // Numbers in files ignore a user's decimal comma.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        // setlocale returns null for a locale that is not installed. The round is then skipped,
        // with the whole locale put back to C first.
        if (!std::setlocale(LC_NUMERIC, locale)) {
            std::setlocale(LC_ALL, "C");
            continue;  // outside ctest the compiled locales are not found
        }
        const wxString dir = qtest::makeTempDir("roundtrip");
        const wxString path = dir + "/mine.vrkt";
        RvTemplate saved;
        ASSERT_EQ(saved.addIndicators(threeIndicators()), 0);
        // EXPECT lets the test go on after a failed save, so that the locale is put back below.
        EXPECT_EQ(saved.saveToFile(wxFileName(path)), 0);
        const std::string text = readFile(path);
        // Back to C before loading: what was written under a decimal comma must read back as the
        // same number under a decimal point.
        std::setlocale(LC_ALL, "C");

        EXPECT_EQ(listFolder(dir), std::vector<wxString>{"mine.vrkt"}) << "no temporary file is left";
        EXPECT_NE(text.find("<QuarvelTemplate Version=\"2\">"), std::string::npos) << text;
        // Under the German locale a number printed the user's way would stand here as 2,500000.
        // The D marks a real value, as the L in "7L" marks an integer.
        EXPECT_NE(text.find("Value=\"2.500000D\""), std::string::npos) << text;
        EXPECT_NE(text.find("\n  <SMA"), std::string::npos) << "indented by 2:\n" << text;
        // The elements stand in template order, each with its position.
        wxXmlDocument doc;
        ASSERT_TRUE(doc.Load(path));
        // Name and position are joined, as in "BBANDS@1", so one comparison checks both the order
        // of the elements and their "Index" values.
        std::vector<wxString> written;
        for (const wxXmlNode* child = doc.GetRoot()->GetChildren(); child; child = child->GetNext())
            written.push_back(child->GetName() + "@" + child->GetAttribute("Index"));
        EXPECT_EQ(written, (std::vector<wxString>{"SMA@0", "BBANDS@1", "RSI@2"}));

        // Loading replaces what the template held.
        RvTemplate loaded;
        // The EMA put in first would show up as a fourth name if loading added to the list.
        ASSERT_EQ(loaded.addIndicator(make("EMA").get(), 0), 0);
        ASSERT_EQ(loaded.loadFromFile(wxFileName(path)), 0);
        ASSERT_EQ(namesOf(loaded), namesOf(saved));
        for (unsigned int i = 0; i < loaded.numIndics(); ++i)
            EXPECT_TRUE(loaded.indicAt(i)->isEqual(saved.indicAt(i), RvIndicator::eCloneParams)) << i;
        EXPECT_EQ(loaded.indicAt(1)->getParams()[1].value.toDouble(), 2.5);
    }
}

TEST(TemplateFile, ReadsIndicatorsInIndexOrder)
{
    const wxString path = qtest::makeTempDir("order") + "/order.vrkt";
    // Document order differs from index order; gaps are allowed; unknown
    // names and elements without "Index" are left out.
    writeFile(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<QuarvelTemplate Version="2">
  <RSI Index="2"/>
  <NOSUCHFUNCTION Index="1"/>
  <EMA Index="10"/>
  <WMA/>
  <SMA Index="0">
    <OptionalParameters>
      <OptParam Name="Time Period" Value="7L"/>
    </OptionalParameters>
  </SMA>
</QuarvelTemplate>
)");
    RvTemplate tmpl;
    ASSERT_EQ(tmpl.loadFromFile(wxFileName(path)), 0);
    // The indices 0, 2 and 10 remain. EMA coming last also shows that they are compared as
    // numbers, since as text "10" would sort before "2".
    EXPECT_EQ(namesOf(tmpl), (std::vector<wxString>{"SMA", "RSI", "EMA"}));
    EXPECT_EQ(tmpl.indicAt(0)->getParams()[0].value.toInt(), 7);
}

// The root is named Chart and has another version number, yet its children are read as usual. The
// elements stand in reverse of their "Index" order, and the EMA held before must be gone
// afterwards.
TEST(TemplateFile, ReadsTheIndicatorsUnderAnyRoot)
{
    const wxString path = qtest::makeTempDir("root") + "/other.vrkt";
    writeFile(path, "<Chart Version=\"7\"><RSI Index=\"1\"/><SMA Index=\"0\"/></Chart>");
    RvTemplate tmpl;
    ASSERT_EQ(tmpl.addIndicators({make("EMA")}), 0);
    ASSERT_EQ(tmpl.loadFromFile(wxFileName(path)), 0);
    EXPECT_EQ(namesOf(tmpl), (std::vector<wxString>{"SMA", "RSI"}));
}

std::string smaElements(unsigned int count)
{
    // The elements are well formed and have distinct indices from 0 to count - 1, so that nothing
    // but their number can be a reason to refuse the file.
    std::string text = "<QuarvelTemplate Version=\"2\">";
    for (unsigned int i = 0; i < count; ++i)
        text += "<SMA Index=\"" + std::to_string(i) + "\"/>";
    return text + "</QuarvelTemplate>";
}
const std::string g_tooMany = smaElements(RvTemplate::kMaxIndicators + 1);
// The note is one character longer than the 10000 a template text may have.
const std::string g_longText = "<QuarvelTemplate><SMA Index=\"0\" Note=\"" + std::string(10001, 'n') +
                               "\"/></QuarvelTemplate>";

TEST(TemplateFile, BadFilesGiveAnErrorAndChangeNothing)
{
    const wxString dir = qtest::makeTempDir("bad");
    // A folder that bears a template's name, for the case that must fail although the path exists.
    wxFileName::Mkdir(dir + "/folder.vrkt");
    struct Case {
        const char* what;
        const char* content;  // null: the file is not written
        const char* name;
        int expected;
    };
    // Two error codes are told apart. A file that cannot be opened or parsed, or that breaks a
    // limit, gives the opening error; a well-formed one that uses an index twice gives the syntax
    // error, whatever its root is called. Two cases share the name text.vrkt, which works because
    // each writes its content just before loading.
    const Case cases[] = {
        {"missing", nullptr, "missing.vrkt", Rv::eErrorInOpeningTemplateFile},
        {"a folder", nullptr, "folder.vrkt", Rv::eErrorInOpeningTemplateFile},
        {"empty", "", "empty.vrkt", Rv::eErrorInOpeningTemplateFile},
        {"not XML", "SMA,7\nRSI,14\n", "text.vrkt", Rv::eErrorInOpeningTemplateFile},
        {"cut short", "<QuarvelTemplate Version=\"2\">\n  <SMA Index=\"0\">", "short.vrkt",
         Rv::eErrorInOpeningTemplateFile},
        {"an index twice", "<QuarvelTemplate Version=\"2\"><SMA Index=\"1\"/><RSI Index=\"1\"/></QuarvelTemplate>",
         "twice.vrkt", Rv::eSyntaxErrorInTemplateFile},
        {"an index twice under another root", "<Chart><SMA Index=\"1\"/><RSI Index=\"1\"/></Chart>", "twice2.vrkt",
         Rv::eSyntaxErrorInTemplateFile},
        {"nested a million deep", g_millionDeep.c_str(), "deep.vrkt", Rv::eErrorInOpeningTemplateFile},
        {"larger than any template", g_tooLarge.c_str(), "large.vrkt", Rv::eErrorInOpeningTemplateFile},
        {"more indicators than a template holds", g_tooMany.c_str(), "many.vrkt", Rv::eErrorInOpeningTemplateFile},
        {"a text longer than a template holds", g_longText.c_str(), "text.vrkt", Rv::eErrorInOpeningTemplateFile},
    };
    RvTemplate tmpl;
    ASSERT_EQ(tmpl.addIndicators({make("EMA"), make("RSI")}), 0);
    // Taken once before the loop: the same two objects must survive all the failed loads in a row,
    // so a load may not touch the list until the whole file has been accepted.
    const std::vector<const RvIndicator*> before = pointersOf(tmpl);
    for (const Case& c : cases) {
        const wxString path = dir + "/" + c.name;
        if (c.content)
            writeFile(path, c.content);
        EXPECT_EQ(tmpl.loadFromFile(wxFileName(path)), c.expected) << c.what;
        EXPECT_EQ(pointersOf(tmpl), before) << c.what;
    }
    EXPECT_EQ(RvApplication::getApp()->getErrorDesc(Rv::eSyntaxErrorInTemplateFile),
              "The template file has a syntax error.");
}

TEST(TemplateFile, SaveReplacesAFileWholeOrNotAtAll)
{
    const wxString dir = qtest::makeTempDir("save");
    const wxString path = dir + "/kept.vrkt";
    RvTemplate first;
    ASSERT_EQ(first.addIndicators({make("EMA")}), 0);
    ASSERT_EQ(first.saveToFile(wxFileName(path)), 0);
    ::chmod(path.fn_str(), 0640);

    // Replacing keeps the file's mode.
    RvTemplate three;
    ASSERT_EQ(three.addIndicators(threeIndicators()), 0);
    ASSERT_EQ(three.saveToFile(wxFileName(path)), 0);
    // The content after the good save is the yardstick for the cases below: whatever fails, this
    // file must still read the same.
    const std::string kept = readFile(path);
    EXPECT_NE(kept.find("<BBANDS"), std::string::npos);
    struct stat st;
    ASSERT_EQ(::stat(path.fn_str(), &st), 0);
    // The mask keeps the permission bits along with the set-id and sticky bits and drops the file
    // type, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    RvTemplate empty;
    RvTemplate unstored;
    ASSERT_EQ(unstored.addIndicator(newUnstoredIndicator(), 0), 0);
    wxFileName::Mkdir(dir + "/folder.vrkt");
    struct Case {
        const char* what;
        // A reference, because copying a template would clone its indicators. The templates are
        // declared before the cases and so outlive them.
        const RvTemplate& tmpl;
        wxString path;
        int expected;
        bool diskFull;
        const char* reason;  // the system's
    };
    const Case cases[] = {
        {"empty template", empty, dir + "/new.vrkt", Rv::eEmptyIndicatorList, false, ""},
        {"nothing that files hold", unstored, dir + "/new.vrkt", Rv::eEmptyIndicatorList, false, ""},
        {"empty template over a file", empty, path, Rv::eEmptyIndicatorList, false, ""},
        {"missing folder", three, dir + "/no/such/new.vrkt", Rv::eErrorInSavingTemplate, false,
         "No such file or directory"},
        {"a folder in the way", three, dir + "/folder.vrkt", Rv::eErrorInSavingTemplate, false, "Is a directory"},
        {"disk full while writing over a file", first, path, Rv::eErrorInSavingTemplate, true, "File too large"},
    };
    // Listed after the folder and the good file were made, so a later difference can only come
    // from the failing saves.
    const std::vector<wxString> entries = listFolder(dir);
    for (const Case& c : cases) {
        int result;
        wxString reason;
        if (c.diskFull) {
            // Writes past a few bytes fail (as root too).
            rlimit saved;
            getrlimit(RLIMIT_FSIZE, &saved);
            // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored,
            // it turns into a failed write with the error "File too large". It is ignored before
            // the limit drops and restored after the limit is back.
            auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            // Only the soft limit is lowered. The hard limit stays, so the process may raise the
            // soft one again without special rights.
            small.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &small);
            result = c.tmpl.saveToFile(wxFileName(c.path), &reason);
            // The limit holds for the whole process, including test output sent to a file, so it
            // is lifted before the checks can print anything.
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            result = c.tmpl.saveToFile(wxFileName(c.path), &reason);
        }
        EXPECT_EQ(result, c.expected) << c.what;
        // An empty template is refused with its own code and no system reason; the other failures
        // must pass on the system's text.
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_EQ(listFolder(dir), entries) << c.what << ": no file made, none left behind";
        EXPECT_EQ(readFile(path), kept) << c.what;
    }
}

// An SMA with `drawables` solid lines and a note of `note` characters.
std::string smaTemplate(unsigned int drawables, unsigned int note)
{
    // The note goes into an attribute and the lines are numbered from 0, so either limit can be
    // tried while the other value stays small.
    std::string text = "<QuarvelTemplate Version=\"2\"><SMA Index=\"0\" Note=\"" + std::string(note, 'n') +
                       "\"><Drawables>";
    for (unsigned int i = 0; i < drawables; ++i)
        text += "<SOLIDLINE Index=\"" + std::to_string(i) + "\"/>";
    return text + "</Drawables></SMA></QuarvelTemplate>";
}

TEST(TemplateFile, TextsAndDrawablesUpToTheirLimitsAndNoMore)
{
    const wxString dir = qtest::makeTempDir("drawables");
    const unsigned int maxText = RvChartDocument::kMaxTextLength;
    const unsigned int maxDrawables = RvIndicator::kMaxDrawables;
    // Each limit is tried at its last allowed value and one above it. The expected texts spell out
    // 10001 and 65, so changing either constant makes this test fail until the texts are changed
    // too.
    const struct {
        const char* what;
        unsigned int drawables;
        unsigned int note;
        wxString reason;  // empty: read
    } cases[] = {
        {"text at the limit", 1, maxText, ""},
        {"text past the limit", 1, maxText + 1,
         "A text of the template is 10001 characters long; a template holds texts of at most 10000."},
        {"drawables at the limit", maxDrawables, 1, ""},
        {"drawables past the limit", maxDrawables + 1, 1,
         "The indicator \"SMA\" has 65 drawables; an indicator holds at most 64."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir + "/limit.vrkt";
        // The file is written anew for each case under one name.
        writeFile(path, smaTemplate(c.drawables, c.note));
        RvTemplate tmpl;
        wxString reason;
        const int rc = tmpl.loadFromFile(wxFileName(path), &reason);
        EXPECT_EQ(reason, c.reason);
        // A case with a reason expects refusal, and the fresh template must then still be empty;
        // the remaining checks apply to files that were read.
        if (!c.reason.empty()) {
            EXPECT_EQ(rc, Rv::eErrorInOpeningTemplateFile);
            EXPECT_EQ(tmpl.numIndics(), 0u);
            continue;
        }
        ASSERT_EQ(rc, 0);
        ASSERT_EQ(tmpl.numIndics(), 1u);
        // The count shows that at the limit the drawables are taken over in full, not cut off.
        // getDrawables is called on a non-const indicator, hence the cast.
        EXPECT_EQ(const_cast<RvIndicator*>(tmpl.indicAt(0))->getDrawables(false).size(), c.drawables);
    }
}

TEST(TemplateFile, AsManyIndicatorsAsATemplateHoldsAndNoMore)
{
    const wxString dir = qtest::makeTempDir("limit");
    RvTemplate tmpl;
    // The periods run from 2 upwards, so the indicators differ in their parameters, and inserting
    // at i appends because i equals the current count.
    for (unsigned int i = 0; i < RvTemplate::kMaxIndicators; ++i)
        ASSERT_EQ(tmpl.addIndicator(make("SMA", {RvDataValue::fromInt(i + 2)}).get(), i), 0);
    ASSERT_EQ(tmpl.saveToFile(wxFileName(dir + "/full.vrkt")), 0);
    RvTemplate back;
    ASSERT_EQ(back.loadFromFile(wxFileName(dir + "/full.vrkt")), 0);
    EXPECT_EQ(back.numIndics(), RvTemplate::kMaxIndicators);

    // The template in memory takes a 101st indicator without complaint; the limit is enforced when
    // saving and when loading.
    ASSERT_EQ(tmpl.addIndicator(make("RSI").get(), 0), 0);
    wxString reason;
    EXPECT_EQ(tmpl.saveToFile(wxFileName(dir + "/over.vrkt"), &reason), Rv::eErrorInSavingTemplate);
    EXPECT_EQ(reason, "The template has 101 indicators; a template holds at most 100.");
    writeFile(dir + "/many.vrkt", g_tooMany);
    EXPECT_EQ(back.loadFromFile(wxFileName(dir + "/many.vrkt"), &reason), Rv::eErrorInOpeningTemplateFile);
    EXPECT_EQ(reason, "The template has 101 indicators; a template holds at most 100.");
    // The refused save left no over.vrkt behind; many.vrkt was written by the test itself.
    EXPECT_EQ(listFolder(dir), (std::vector<wxString>{"full.vrkt", "many.vrkt"}));
}

TEST(TemplateFile, SavesABareNameInTheCurrentFolder)
{
    const wxString dir = qtest::makeTempDir("bare");
    const wxString previous = wxGetCwd();
    // The current folder belongs to the whole process. It is put back right after the save, before
    // the result is checked, so a failed save does not move later tests elsewhere.
    ASSERT_TRUE(wxSetWorkingDirectory(dir));
    RvTemplate tmpl;
    ASSERT_EQ(tmpl.addIndicators(threeIndicators()), 0);
    const int result = tmpl.saveToFile(wxFileName("bare.vrkt"));
    wxSetWorkingDirectory(previous);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(listFolder(dir), std::vector<wxString>{"bare.vrkt"});
}

TEST(DefaultTemplate, LoadedThroughTheGlobalSettings)
{
    const wxString dir = qtest::makeTempDir("default");
    const wxString templatePath = dir + "/default.vrkt";
    {
        RvTemplate tmpl;
        ASSERT_EQ(tmpl.addIndicators(threeIndicators()), 0);
        ASSERT_EQ(tmpl.saveToFile(wxFileName(templatePath)), 0);
    }
    writeFile(dir + "/deep.vrkt", g_millionDeep);
    struct Case {
        const char* what;
        wxString file;
        // No template and an empty template are different outcomes: an empty file name gives a
        // null pointer, while a file that cannot be read gives a template with 0 indicators and a
        // warning.
        int indicators;  // -1: no default template
        bool warned;
        const char* reason = "";  // part of the warning
    };
    const Case cases[] = {
        {"a template file", templatePath, 3, false},
        {"a missing file gives an empty template", dir + "/gone.vrkt", 0, true},
        {"a file nested a million deep gives an empty template", dir + "/deep.vrkt", 0, true, "deeper than 64"},
        {"no file name, no template", "", -1, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous case loaded, so that its template cannot pass for this one's.
        RvGlobalVars::resetToDefaults();
        // The settings live in a local file that wxFileConfig writes out when it is destroyed. The
        // next case opens that same file and overwrites the key.
        wxFileConfig config("t", "v", dir + "/settings.ini", wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        config.Write("/global/defaultTemplateFileName", c.file);

        wxString logged;
        {
            LogRecorder recorder;
            // SetActiveTarget returns the old target without deleting it. It must be set again
            // before the recorder goes out of scope, or wxLog would keep a pointer to a dead
            // object.
            wxLog* previous = wxLog::SetActiveTarget(&recorder);
            RvGlobalVars::read(config);
            wxLog::SetActiveTarget(previous);
            logged = recorder.text;
        }
        // The second condition is needed for the case without a file name, because Contains is
        // true for an empty string.
        EXPECT_EQ(logged.Contains(c.file) && !c.file.empty(), c.warned) << c.what << ": " << logged;
        // An empty reason is found in whatever was logged, so this checks the text just for the
        // deeply nested file.
        EXPECT_TRUE(logged.Contains(c.reason)) << c.what << ": " << logged;

        const RvTemplate* tmpl = RvGlobalVars::defaultTemplate();
        if (c.indicators < 0) {
            EXPECT_EQ(tmpl, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(tmpl, nullptr) << c.what;
        // A count of 1 means that the global settings are the sole holder, so resetting them frees
        // the template.
        EXPECT_EQ(tmpl->numRefs(), 1) << c.what;
        EXPECT_EQ(tmpl->numIndics(), static_cast<unsigned int>(c.indicators)) << c.what;
        if (c.indicators == 3) {
            EXPECT_EQ(namesOf(*tmpl), (std::vector<wxString>{"SMA", "BBANDS", "RSI"}));
        }
    }
    // Leaves no default template behind for tests that run later in the same process.
    RvGlobalVars::resetToDefaults();
}
