/*
 * Checks how patterns are rebuilt from XML, ordered and cloned. An element's name selects a
 * prototype in RvPatternRegistry, and the caller gets a separate object that has read its settings
 * from the element. loadListFromXml does this for the children of one parent and appends the
 * results in the order of their "Index" attributes. The registry is shared by the whole process,
 * so a family announced in one test stays known to the tests that run after it.
 */
#include "pattern_fixture.h"

#include "chart/rv_pattern.h"
#include "chart/rv_pattern_registry.h"
#include "chart/rv_zigzag.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <utility>

namespace {

// A pattern family of its own, announced the way other families are.
class RvTestMarkPattern : public RvPattern {
public:
    // Also the XML element name under which the registry finds this family.
    RvAtom getName() const override { return RvAtom("RvTestMarkPattern"); }
    wxString getDisplayText() const override { return "mark"; }
    RvPattern* clone() const override { return new RvTestMarkPattern(*this); }
    bool configure() override { return false; }
    int display(wxDC&, unsigned int, unsigned int, const RvScale&, const RvScale&) const override { return 0; }
    // Null means that the pattern is not stored. The round-trip test uses this to leave a gap in
    // the numbering.
    wxXmlNode* toXml(wxXmlNode*) const override { return nullptr; }
    int fromXml(const wxXmlNode* node) override
    {
        tag = node->GetAttribute("Tag");
        return 0;
    }
    // Filled only by fromXml, so a value here proves that the settings were read into this object
    // and not just that it was cloned.
    wxString tag;
};

struct Child {
    const char* name;
    const char* index;  // null: no "Index" attribute
    const char* filter;
};

// A "Patterns" element with the children in document order.
std::unique_ptr<wxXmlNode> patternsElement(const std::vector<Child>& children)
{
    // The parent owns the nodes inserted into it and deletes them with itself, which is why the
    // children are made with plain new.
    auto parent = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "Patterns");
    wxXmlNode* previous = nullptr;
    for (const Child& c : children) {
        auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, c.name);
        if (c.index)
            node->AddAttribute("Index", c.index);
        node->AddAttribute("Filter", c.filter);
        // With a null predecessor the node goes to the front, which starts the list; after that
        // each node follows the one before it.
        parent->InsertChildAfter(node, previous);
        previous = node;
    }
    // Text between elements is not a pattern.
    parent->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), "\n"));
    return parent;
}

// The filter value doubles as the identity of a child: it tells which element ended up at which
// place in the list.
struct ListCase {
    const char* name;
    std::vector<Child> children;
    int rc;
    std::vector<double> filters;  // of the appended zigzags, in list order
};

class PatternListLoad : public ::testing::TestWithParam<ListCase> {};

TEST_P(PatternListLoad, OrdersByIndexAndSkipsWhatItCannotPlace)
{
    const ListCase& c = GetParam();
    const auto parent = patternsElement(c.children);
    // The list already holds one pattern, which must survive any outcome.
    std::vector<RvObjectSmartPtr<RvPattern>> list{new RvTestMarkPattern};
    RvPattern* kept = list[0].get();
    EXPECT_EQ(c.rc, RvPattern::loadListFromXml(parent.get(), list));
    // Fatal on a mismatch, because the loop below indexes the list by the expected count. The
    // extra one is the pattern that was there before.
    ASSERT_EQ(c.filters.size() + 1, list.size());
    EXPECT_EQ(kept, list[0].get());
    for (size_t i = 0; i < c.filters.size(); ++i) {
        auto* zz = dynamic_cast<RvZigZagPattern*>(list[i + 1].get());
        ASSERT_NE(nullptr, zz);
        EXPECT_EQ(c.filters[i], zz->filter);
        // The list must be the sole owner; a reference kept by the loader would show up here and
        // leak the pattern.
        EXPECT_EQ(1, zz->numRefs());
    }
}

// In ReverseDocumentOrder the element with filter 2 has index 0, so it comes before filter 1.
// Skipped children do not make the load fail, but a duplicate index does, and then nothing is
// appended, not even the elements read before it. Indexes are compared as numbers: "02" collides
// with "2", and "x" counts as 0 and so sorts before "12abc", which counts as 12.
INSTANTIATE_TEST_SUITE_P(
    Table, PatternListLoad,
    ::testing::Values(
        ListCase{"ReverseDocumentOrder", {{"RvZigZagPattern", "1", "1"}, {"RvZigZagPattern", "0", "2"}}, 0, {2, 1}},
        ListCase{"GapsInNumbering", {{"RvZigZagPattern", "7", "7"}, {"RvZigZagPattern", "3", "3"}}, 0, {3, 7}},
        ListCase{"UnknownAndUnstoredNamesSkipped",
                 {{"RvSignalMarker", "0", "1"}, {"NoSuchPattern", "1", "1"}, {"RvZigZagPattern", "2", "2"}},
                 0,
                 {2}},
        ListCase{"WithoutIndexSkipped", {{"RvZigZagPattern", nullptr, "1"}, {"RvZigZagPattern", "4", "4"}}, 0, {4}},
        // Only leading digits count, as with _wtoi; none reads as 0.
        ListCase{"IndexLeadingDigits", {{"RvZigZagPattern", "12abc", "12"}, {"RvZigZagPattern", "x", "0"}}, 0, {0, 12}},
        ListCase{"DuplicateIndex",
                 {{"RvZigZagPattern", "2", "1"}, {"RvZigZagPattern", "2", "2"}},
                 Rv::eInconsistentData,
                 {}},
        ListCase{"DuplicateAfterSkipped",
                 {{"NoSuchPattern", "2", "1"}, {"RvZigZagPattern", "2", "2"}, {"RvZigZagPattern", "02", "3"}},
                 Rv::eInconsistentData,
                 {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(PatternXml, CreateFromXmlNeedsARegisteredName)
{
    // An element without a name and a null node both give null instead of an error.
    wxXmlNode empty(wxXML_ELEMENT_NODE, wxString());
    EXPECT_EQ(nullptr, RvPattern::createFromXml(&empty));
    EXPECT_EQ(nullptr, RvPattern::createFromXml(nullptr));
    wxXmlNode unknown(wxXML_ELEMENT_NODE, "rvzigzagpattern");  // names are case-sensitive
    EXPECT_EQ(nullptr, RvPattern::createFromXml(&unknown));

    wxXmlNode zigzag(wxXML_ELEMENT_NODE, "RvZigZagPattern");
    zigzag.AddAttribute("Filter", "3.5");
    RvObjectSmartPtr<RvPattern> made(RvPattern::createFromXml(&zigzag));
    auto* zz = dynamic_cast<RvZigZagPattern*>(made.get());
    ASSERT_NE(nullptr, zz);
    EXPECT_EQ(3.5, zz->filter);
    // The result must not be the registered prototype, or reading one element would change the
    // defaults of every later pattern.
    EXPECT_NE(made.get(), RvPatternRegistry::instance().lookup(RvAtom("RvZigZagPattern")));
}

TEST(PatternXml, StoredListComesBackInListOrder)
{
    // Stored as a zone does: each element goes first under the parent and
    // gets its list position; an unstored pattern still takes a position.
    std::vector<RvObjectSmartPtr<RvPattern>> stored;
    // The filters are unsorted on purpose, so sorting by value would be noticed. The list becomes
    // 3, 1, mark, 2, and the stored elements get the indexes 0, 1 and 3.
    for (double filter : {3.0, 1.0, 2.0}) {
        RvZigZagPatternConfig config;
        config.filter = filter;
        // The red part repeats the filter, so a pen that ended up on the wrong pattern is
        // detected.
        config.pen = wxPen(wxColour(static_cast<unsigned char>(filter), 0, 0), 2);
        stored.push_back(new RvZigZagPattern(config));
        if (filter == 1.0)
            stored.push_back(new RvTestMarkPattern);
    }
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Patterns");
    for (size_t i = 0; i < stored.size(); ++i)
        if (wxXmlNode* node = stored[i]->toXml(&parent))
            node->AddAttribute("Index", wxString::Format("%d", static_cast<int>(i)));

    std::vector<RvObjectSmartPtr<RvPattern>> loaded;
    ASSERT_EQ(0, RvPattern::loadListFromXml(&parent, loaded));
    ASSERT_EQ(3u, loaded.size());
    const double expected[] = {3.0, 1.0, 2.0};
    for (size_t i = 0; i < loaded.size(); ++i) {
        // The cast to a reference throws on a wrong type, which fails the test without a separate
        // null check.
        auto& zz = dynamic_cast<RvZigZagPattern&>(*loaded[i]);
        EXPECT_EQ(expected[i], zz.filter);
        EXPECT_EQ(wxColour(static_cast<unsigned char>(expected[i]), 0, 0), zz.pen.GetColour());
        EXPECT_EQ(2, zz.pen.GetWidth());
    }
}

TEST(PatternRegistry, PrototypesAreClonedNeverHandedOut)
{
    // The pointer is only borrowed: the prototype stays in the registry and must not be changed or
    // deleted here.
    RvPattern* proto = RvPatternRegistry::instance().lookup(RvAtom("RvZigZagPattern"));
    ASSERT_NE(nullptr, proto);
    EXPECT_EQ(0.0, dynamic_cast<RvZigZagPattern&>(*proto).filter);
    // Without a prototype there is nothing to clone, so a stored element of this name is skipped
    // on loading.
    EXPECT_EQ(nullptr, RvPatternRegistry::instance().lookup(RvAtom("RvSignalMarker")));

    // A clone is new (count 0), keeps the settings and the calculator.
    RvZigZagPatternConfig config;
    config.filter = 4;
    config.pen = *wxGREEN_PEN;
    RvZigZagPattern original(config);
    auto calc = qtest::calculatorOver({100, 110});
    original.setCalculator(calc.get());
    RvObjectSmartPtr<RvPattern> copy(original.clone());
    EXPECT_EQ(1, copy->numRefs());
    EXPECT_EQ(calc.get(), copy->getCalculator());
    EXPECT_EQ(4.0, dynamic_cast<RvZigZagPattern&>(*copy).filter);
    EXPECT_EQ(*wxGREEN_PEN, dynamic_cast<RvZigZagPattern&>(*copy).pen);
    // The clone has its own link to the calculator, so detaching the original leaves it in place.
    original.setCalculator(nullptr);
    EXPECT_EQ(calc.get(), copy->getCalculator());

    // Defaults of the base: no hit, no tooltip, no margins.
    wxPoint tl, br;
    EXPECT_FALSE(copy->hitTest(0, 100));
    EXPECT_TRUE(copy->getTooltipText(0).empty());
    EXPECT_EQ(Rv::eNotImplemented, copy->getMargins(0, 1, RvScale(), RvScale(), tl, br));
    // No dialog in this build: configuring is a cancel and changes nothing.
    EXPECT_FALSE(copy->configure());
}

TEST(PatternRegistry, FamiliesAnnouncedLaterAreRecreatedByName)
{
    // Creates the registry before the maker is added, so the test covers a late announcement and
    // not one picked up on construction.
    RvPatternRegistry::instance();  // exists already
    RvPatternRegistry::addPrototypeMaker([] { return new RvTestMarkPattern; });
    wxXmlNode node(wxXML_ELEMENT_NODE, "RvTestMarkPattern");
    node.AddAttribute("Tag", "t1");
    RvObjectSmartPtr<RvPattern> made(RvPattern::createFromXml(&node));
    auto* mark = dynamic_cast<RvTestMarkPattern*>(made.get());
    ASSERT_NE(nullptr, mark);
    // The tag shows that the clone of the late family has read the element too.
    EXPECT_EQ("t1", mark->tag);
    EXPECT_NE(made.get(), RvPatternRegistry::instance().lookup(RvAtom("RvTestMarkPattern")));
}

}  // namespace
