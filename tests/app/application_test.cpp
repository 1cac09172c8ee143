/*
 * Checks the application object's indicator registry and error texts, the global settings stored
 * in a config file, and the help topics. A fake indicator supplies a name and a group and can
 * report its own destruction, which makes the registry's ownership visible. The fixture gives a
 * test a fresh application and afterwards restores the toolkit's instance. The settings are static
 * and outlive a test, so the settings test resets them at its start and end and also removes its
 * template loader.
 */
#include "app/rv_application.h"
#include "core/rv_error.h"
#include "core/rv_global_vars.h"
#include "core/rv_utils.h"
#include "ui/rv_help.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <wx/fileconf.h>

#include "test_home.h"

namespace {

// A minimal indicator: just a name and a group.
class FakeIndicator : public RvIndicator {
public:
    // The optional counter is written by the destructor, so it must outlive the indicator.
    FakeIndicator(RvAtom name, RvAtom group, int* deleted = nullptr) : m_name(name), m_group(group), m_deleted(deleted)
    {
    }
    ~FakeIndicator() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    // The counter is not handed on, so it counts the destruction of the original and not of its
    // clones.
    RvIndicator* clone(int) const override { return new FakeIndicator(m_name, m_group); }
    RvAtom getName() const override { return m_name; }
    RvAtom getGroup() const override { return m_group; }
    const wxString& getDisplayText() const override { return m_text; }
    int getDefaultZoneType() const override { return 3; }
    const std::vector<unsigned int>& getInputTypes() const override { return m_inputs; }
    const std::vector<RvParamInfo>& getParamInfos() const override { return m_params; }
    const std::vector<RvParamInfo>& getParams() const override { return m_params; }
    int setParam(unsigned int, const RvDataValue&) override { return Rv::eInvalidIndex; }
    const std::vector<RvAtom>& getOutputNames() const override { return m_outputs; }
    int calculate(const std::vector<RvSeries>&, std::vector<RvSeries>&) override { return Rv::eNotImplemented; }
    // No test here may ask for default drawables; a call ends the test program at once.
    RvDrawableList createDefaultDrawables() const override { std::abort(); }
    RvDrawableList& getDrawables(bool) override
    {
        // One list serves all fakes and is never destroyed, so the returned reference stays valid
        // until the program ends.
        static RvDrawableList* none = new RvDrawableList;
        return *none;
    }
    int setDrawables(const RvDrawableList&) override { return Rv::eNotImplemented; }
    wxXmlNode* toXml(wxXmlNode*, int) const override { return nullptr; }
    int fromXml(const wxXmlNode*) override { return Rv::eNoError; }

private:
    RvAtom m_name, m_group;
    int* m_deleted;
    wxString m_text;
    std::vector<unsigned int> m_inputs;
    std::vector<RvParamInfo> m_params;
    std::vector<RvAtom> m_outputs;
};

// Makes an application object for a test and gives the toolkit its own
// instance back afterwards.
class RvApplicationTest : public ::testing::Test {
protected:
    // The application is destroyed before the old instance is set. The other way round, its
    // destruction could change the global pointer again after it was restored.
    ~RvApplicationTest() override
    {
        app.reset();
        wxAppConsole::SetInstance(previous);
    }

    // Must stay declared before app: members are initialised in this order, and constructing the
    // application replaces the instance that has to be remembered here.
    wxAppConsole* previous = wxAppConsole::GetInstance();
    std::unique_ptr<RvApplication> app = std::make_unique<RvApplication>();
};

TEST_F(RvApplicationTest, IndicatorRegistry)
{
    EXPECT_EQ(RvApplication::getApp(), app.get());
    const RvAtom overlap("Overlap Studies"), momentum("Momentum Indicators");
    int deleted = 0;
    auto* sma = new FakeIndicator(RvAtom("SMA"), overlap, &deleted);
    EXPECT_EQ(app->addIndicator(sma), Rv::eNoError);
    // The registry holds the only reference. The raw pointer sma is good just until the indicator
    // is removed.
    EXPECT_EQ(sma->numRefs(), 1);
    EXPECT_EQ(app->addIndicator(new FakeIndicator(RvAtom("EMA"), overlap)), Rv::eNoError);
    EXPECT_EQ(app->addIndicator(new FakeIndicator(RvAtom("RSI"), momentum)), Rv::eNoError);

    struct Refused {
        const char* name;
        const char* group;
        int result;
    };
    for (const Refused& r :
         {Refused{"SMA", "Other", Rv::eIndicatorNameAlreadyExists}, Refused{"", "Other", Rv::eInvalidIndicatorName},
          Refused{"XYZ-no-group", "", Rv::eInvalidIndicatorGroupName}}) {
        // The test keeps its own reference, so a refused indicator survives the call. A count of 1
        // afterwards shows that the registry kept none; a leaked one would make it 2.
        RvObjectSmartPtr<FakeIndicator> held(new FakeIndicator(RvAtom(r.name), RvAtom(r.group)));
        EXPECT_EQ(app->addIndicator(held.get()), r.result) << r.name;
        EXPECT_EQ(held->numRefs(), 1) << r.name;
    }
    EXPECT_EQ(app->getIndicator(RvAtom("XYZ-no-group")), nullptr);

    std::vector<RvAtom> groups{RvAtom("kept")};
    app->getIndicatorGroups(groups);
    // Groups are appended after what the vector already holds. "Other" is missing because the
    // indicators that named it were refused, and overlap comes first because its atom was made
    // before momentum.
    EXPECT_EQ(groups, (std::vector<RvAtom>{RvAtom("kept"), overlap, momentum}));  // interning order

    std::vector<RvAtom> names;
    app->getIndicatorNames(overlap, names);
    EXPECT_EQ(names, (std::vector<RvAtom>{RvAtom("SMA"), RvAtom("EMA")}));
    // An unknown group leaves the vector alone, so the two names from the call before are still in
    // it.
    app->getIndicatorNames(RvAtom("never registered"), names);
    EXPECT_EQ(names.size(), 2u);

    EXPECT_EQ(app->getIndicator(RvAtom("SMA")), sma);
    EXPECT_EQ(static_cast<const RvApplication&>(*app).getIndicator(RvAtom("RSI"))->getGroup(), momentum);
    EXPECT_EQ(app->removeIndicator(RvAtom("SMA")), Rv::eNoError);
    // Removal dropped the last reference and deleted the indicator, so sma dangles from here on.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(app->removeIndicator(RvAtom("SMA")), Rv::eIndicatorNotFound);
    EXPECT_EQ(app->removeIndicator(RvAtom("RSI")), Rv::eNoError);

    // A group whose last name went stays listed, empty.
    groups.clear();
    app->getIndicatorGroups(groups);
    EXPECT_EQ(groups.size(), 2u);
    // A known but empty group does clear the vector, unlike the unknown group above.
    app->getIndicatorNames(momentum, names);
    EXPECT_TRUE(names.empty());
}

TEST_F(RvApplicationTest, ErrorTexts)
{
    struct Case {
        int code;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "No Error"}, Case{1, "The indicator name is not valid."}, Case{7, "The file is not a valid plug-in."},
          Case{16, "The window does not exist."}, Case{57, "The input is not valid."},
          Case{66, "The required files were not found."}, Case{68, "An unknown error occurred."},
          Case{69, "UNKNOWN ERROR"}, Case{-256, "UNKNOWN ERROR"}})
        EXPECT_EQ(app->getErrorDesc(c.code), c.text) << c.code;
    // Without a message catalogue no code reads as its enumerator name, and
    // each has a text of its own.
    std::set<wxString> texts;
    for (int code = Rv::eNoError; code <= Rv::eLastErrorCode; ++code) {
        const wxString text = app->getErrorDesc(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_NE(text, Rv::errorCodeName(code)) << code;
        // Catches a bare enumerator name such as "eNoError": it starts with a small e and has no
        // space.
        EXPECT_FALSE(text.StartsWith("e") && !text.Contains(" ")) << code << " reads " << text;
        texts.insert(text);
    }
    // The set drops duplicates, so two codes with the same text would make it smaller. The 1 is
    // added because codes count from 0.
    EXPECT_EQ(texts.size(), size_t(Rv::eLastErrorCode + 1)) << "each code has its own text";
}

// Stands in for the template module: records the file it was asked to load.
struct TemplateStub : RvObject {
    wxString file;
};
// Returns a new object that the caller takes over; the reference count is checked further down.
RvObject* loadStub(const wxString& file)
{
    auto* stub = new TemplateStub;
    stub->file = file;
    return stub;
}

TEST(RvGlobalVars, WrittenSettingsReadBackUnchanged)
{
    const wxString file = qtest::makeTempDir("globals") + "/settings.ini";
    RvGlobalVars::resetToDefaults();
    RvGlobalVars::setTemplateLoader(&loadStub);
    {
        // The config object writes its file when it is destroyed, so this block has to close
        // before the second one opens the same file.
        wxFileConfig config("t", "v", file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        // Both read and write must leave the caller's current path as they found it, hence a path
        // other than the root.
        config.SetPath("/elsewhere");
        // No keys yet: the defaults stay, and no file name means no template.
        RvGlobalVars::read(config);
        EXPECT_TRUE(RvGlobalVars::showTooltip);
        EXPECT_EQ(RvGlobalVars::mainZoneHeight, 400);
        EXPECT_EQ(RvGlobalVars::defaultTemplate<TemplateStub>(), nullptr);
        EXPECT_EQ(config.GetPath(), "/elsewhere");

        RvGlobalVars::showTooltip = false;
        RvGlobalVars::showLegends = false;
        RvGlobalVars::defaultTemplateFileName = "/no/such/template.vrkt";
        RvGlobalVars::useDefaultTemplate = false;
        RvGlobalVars::priceObjType = 1;
        RvGlobalVars::mainZoneHeight = 321;
        RvGlobalVars::volmZoneHeight = 77;
        RvGlobalVars::indcZoneHeight = 88;
        RvGlobalVars::write(config);
        EXPECT_EQ(config.GetPath(), "/elsewhere");
        // Replaces the 88 just written, using an absolute key because the current path is
        // elsewhere.
        config.Write("/global/indcZoneHeight", "not a number");
    }
    // Without this reset the statics would still hold the values set above, and the checks would
    // pass even if nothing were read.
    RvGlobalVars::resetToDefaults();
    wxFileConfig config("t", "v", file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    RvGlobalVars::read(config);
    EXPECT_FALSE(RvGlobalVars::showTooltip);
    EXPECT_FALSE(RvGlobalVars::showLegends);
    EXPECT_EQ(RvGlobalVars::defaultTemplateFileName, "/no/such/template.vrkt");
    EXPECT_FALSE(RvGlobalVars::useDefaultTemplate);
    EXPECT_EQ(RvGlobalVars::priceObjType, 1);
    EXPECT_EQ(RvGlobalVars::mainZoneHeight, 321);
    EXPECT_EQ(RvGlobalVars::volmZoneHeight, 77);
    EXPECT_EQ(RvGlobalVars::indcZoneHeight, 100);  // unreadable: default kept
    // A missing template file still gives a (then empty) default template.
    ASSERT_NE(RvGlobalVars::defaultTemplate<TemplateStub>(), nullptr);
    // The loader runs although useDefaultTemplate was read as false, and it gets the stored file
    // name unchanged.
    EXPECT_EQ(RvGlobalVars::defaultTemplate<TemplateStub>()->file, "/no/such/template.vrkt");
    EXPECT_EQ(RvGlobalVars::defaultTemplate<TemplateStub>()->numRefs(), 1);

    // The loader is a function of this test, so it must not stay installed for others.
    RvGlobalVars::setTemplateLoader(nullptr);
    RvGlobalVars::resetToDefaults();
}

TEST(RvUtilsHelp, TopicsAndMissingManuals)
{
    const FakeIndicator bbands(RvAtom("BBANDS"), RvAtom("Overlap Studies"));
    // Group and name are put in lower case, and the space in the group becomes an underscore.
    EXPECT_EQ(RvUtils::indicatorHelpTopic(&bbands), "topics/overlap_studies/bbands.htm");
    EXPECT_EQ(RvUtils::indicatorHelpTopic(nullptr), "");
    // No help folder beside the test program: nothing happens, twice.
    for (int i = 0; i < 2; ++i) {
        // There is nothing to compare: the test passes if the calls return. The second round meets
        // whatever state the first one left.
        RvUtils::showHelp("topics/creating_charts.htm#symbol_selection_dlg");
        RvUtils::showHelp(nullptr);
        RvUtils::showIndicatorHelp(&bbands);
    }
}

}  // namespace
