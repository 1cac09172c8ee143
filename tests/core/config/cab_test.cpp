// The typed parameter bag and its layout in the settings store.
#include <gtest/gtest.h>

#include "core/rv_cab.h"
#include "core/rv_error.h"
#include "settings_file.h"

namespace {

using Bag = RvObjectSmartPtr<RvCab>;

// The group a bag is saved under. Each key becomes a subgroup with a "type" entry and a "value",
// which several tests read or write directly.
const wxString kPath = "/app/db/default_extra_param";

// Google Test builds a new fixture for each test, so every test that uses it has its own
// SettingsFile member.
class CabTest : public ::testing::Test {
protected:
    SettingsFile file;
    wxConfigBase* config() { return &file.config(); }

    // Reopens the settings between saving and loading, so the new bag is filled from what was
    // stored and not from the old one. config() is called again after reopen() instead of keeping
    // its earlier pointer.
    Bag saveAndReload(const RvCab& bag)
    {
        bag.save(config(), kPath);
        file.reopen();
        Bag loaded(new RvCab);
        loaded->load(config(), kPath);
        return loaded;
    }
};

// Keys are upper-cased and lose spaces, underscores and hyphens, so "Data Path", "DATA_PATH" and
// "data-path" all become DATAPATH. add() does not overwrite: the first value stays, whatever the
// kind of the second. A key such as "--", of which nothing remains, is refused.
TEST(Cab, KeysAreNormalisedAndAddedOnce)
{
    Bag bag(new RvCab);
    EXPECT_EQ(0, bag->add("Data Path", wxString("first")));
    EXPECT_EQ(Rv::eKeyAlreadyPresent, bag->add("DATA_PATH", wxString("second")));
    EXPECT_EQ(Rv::eKeyAlreadyPresent, bag->add("data-path", 5));
    EXPECT_EQ(Rv::eInvalidName, bag->add("--", 1));
    EXPECT_EQ(std::vector<wxString>{"DATAPATH"}, bag->getKeys());
    wxString text;
    EXPECT_EQ(0, bag->get("dataPath", text));
    EXPECT_EQ("first", text);
    int number = 0;
    EXPECT_EQ(Rv::eValueStoredIsOfDifferentType, bag->get("DATAPATH", number));
    EXPECT_EQ(Rv::eKeyNotPresent, bag->get("other", number));
}

// In C++ a character pointer converts to bool more readily than to wxString. Unless add() takes
// literals explicitly, "text" would be stored as a flag.
TEST(Cab, TextLiteralsAreStoredAsText)
{
    Bag bag(new RvCab);
    ASSERT_EQ(0, bag->add("narrow", "text"));
    ASSERT_EQ(0, bag->add("wide", L"wide text"));
    EXPECT_EQ(RvCab::eTypeString, bag->getType("narrow"));
    EXPECT_EQ(RvCab::eTypeString, bag->getType("wide"));
    wxString text;
    bag->get("wide", text);
    EXPECT_EQ("wide text", text);
}

TEST(Cab, OverloadsPickTheirKind)
{
    Bag bag(new RvCab), nested(new RvCab);
    bag->add("s", wxString("x"));
    bag->add("i", 1);
    bag->add("l", 2L);
    bag->add("d", 3.0);
    bag->add("c", *wxRED);
    bag->add("f", wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    bag->add("p", *wxRED_PEN);
    bag->add("b", *wxRED_BRUSH);
    bag->add("o", true);
    // Without the cast the literal would be an int and pick that overload.
    bag->add("h", static_cast<short>(4));
    bag->add("n", nested.get());
    // The order is that of the type tags, since the loop uses the tag as index. A new kind up to
    // eTypeCab needs its key here, or the loop would read past the array.
    const char* keys[] = {"S", "I", "L", "D", "C", "F", "P", "B", "O", "H", "N"};
    for (int tag = 0; tag <= RvCab::eTypeCab; ++tag)
        EXPECT_EQ(tag, bag->getType(keys[tag])) << keys[tag];
}

// Bags are reference counted, so a ring of bags would keep itself alive for good. add() therefore
// has to search the offered bag at any depth, not just compare the two pointers.
TEST(Cab, ABagIsNeverNestedInItself)
{
    Bag outer(new RvCab), inner(new RvCab);
    EXPECT_EQ(Rv::eInvalidInputObject, outer->add("self", outer.get()));
    EXPECT_EQ(Rv::eInvalidInputObject, outer->add("none", static_cast<RvCab*>(nullptr)));
    ASSERT_EQ(0, outer->add("inner", inner.get()));
    // One reference belongs to the local pointer, the other to outer.
    EXPECT_EQ(2, inner->numRefs());
    EXPECT_EQ(Rv::eInvalidInputObject, inner->add("outer", outer.get()));
    Bag deeper(new RvCab);
    ASSERT_EQ(0, inner->add("deeper", deeper.get()));
    // outer holds inner and inner holds deeper, so this would close a ring over three bags.
    EXPECT_EQ(Rv::eInvalidInputObject, deeper->add("outer", outer.get()));
    EXPECT_EQ(1u, outer->size());
    EXPECT_EQ(1u, inner->size());

    // A refused key leaves the offered bag with the caller, alive.
    Bag offered(new RvCab);
    EXPECT_EQ(Rv::eKeyAlreadyPresent, outer->add("inner", offered.get()));
    EXPECT_EQ(Rv::eInvalidName, outer->add("--", offered.get()));
    // A count of 2 would mean that a refused add() kept a reference; releasing one would have
    // destroyed the bag under its owner.
    EXPECT_EQ(1, offered->numRefs());
}

TEST_F(CabTest, EveryKindRoundTripsThroughTheFile)
{
    Bag bag(new RvCab), nested(new RvCab);
    const wxFont font(11, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, "DejaVu Serif");
    const wxPen pen(wxColour(1, 2, 3), 4, wxPENSTYLE_LONG_DASH);
    const wxBrush brush(wxColour(0, 128, 0), wxBRUSHSTYLE_FDIAGONAL_HATCH);
    ASSERT_EQ(0, nested->add("pen", pen));
    // "$HOME" could be expanded by wxConfig when read, and "=" and ";" have a meaning of their own
    // in settings files. The text has to come back unchanged all the same.
    bag->add("Text", "$HOME with = and ; signs");
    bag->add("Int", -123456);
    bag->add("Long", 2147483647L);
    // 0.1 has no exact binary form, so the stored text needs enough digits to give back the same
    // double; the check further down is exact.
    bag->add("Double", 0.1);
    bag->add("Named colour", *wxRED);
    bag->add("Other colour", wxColour(1, 2, 3));
    bag->add("Font", font);
    bag->add("Brush", brush);
    bag->add("Flag", true);
    bag->add("Short", static_cast<short>(-1));
    bag->add("Nested", nested.get());

    const Bag loaded = saveAndReload(*bag);
    EXPECT_EQ("red", file.raw(kPath + "/NAMEDCOLOUR/value"));
    EXPECT_EQ("rgb(1, 2, 3)", file.raw(kPath + "/OTHERCOLOUR/value"));
    // A short is written as its unsigned 16-bit value, 65536 - 1 for -1, and loading has to turn
    // it back into a negative number.
    EXPECT_EQ("65535", file.raw(kPath + "/SHORT/value"));
    // A nested bag uses the same layout again below its own "value" group. 6 is the tag of a pen.
    EXPECT_EQ("6", file.raw(kPath + "/NESTED/value/PEN/type"));

    // The loop below walks the keys of the original alone, so extra keys in the loaded bag would
    // go unnoticed without this count.
    EXPECT_EQ(bag->getKeys().size(), loaded->getKeys().size());
    for (const wxString& key : bag->getKeys())
        EXPECT_EQ(bag->getType(key), loaded->getType(key)) << key;

    wxString text;
    int i = 0;
    long l = 0;
    double d = 0;
    wxColour named, other;
    wxFont f;
    wxBrush b;
    bool flag = false;
    short s = 0;
    Bag inner;
    wxPen p;
    EXPECT_EQ(0, loaded->get("TEXT", text));
    EXPECT_EQ("$HOME with = and ; signs", text);
    EXPECT_EQ(0, loaded->get("INT", i));
    EXPECT_EQ(-123456, i);
    EXPECT_EQ(0, loaded->get("LONG", l));
    EXPECT_EQ(2147483647L, l);
    EXPECT_EQ(0, loaded->get("DOUBLE", d));
    EXPECT_EQ(0.1, d);
    EXPECT_EQ(0, loaded->get("NAMEDCOLOUR", named));
    EXPECT_EQ(*wxRED, named);
    EXPECT_EQ(0, loaded->get("OTHERCOLOUR", other));
    EXPECT_EQ(wxColour(1, 2, 3), other);
    EXPECT_EQ(0, loaded->get("FONT", f));
    EXPECT_EQ(11, f.GetPointSize());
    EXPECT_EQ(wxFONTSTYLE_ITALIC, f.GetStyle());
    EXPECT_TRUE(f.GetUnderlined());
    EXPECT_EQ("DejaVu Serif", f.GetFaceName());
    EXPECT_EQ(0, loaded->get("BRUSH", b));
    EXPECT_EQ(brush.GetColour(), b.GetColour());
    EXPECT_EQ(wxBRUSHSTYLE_FDIAGONAL_HATCH, b.GetStyle());
    EXPECT_EQ(0, loaded->get("FLAG", flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(0, loaded->get("SHORT", s));
    EXPECT_EQ(-1, s);
    // Stops the test on failure, because inner would still be null and is dereferenced next.
    ASSERT_EQ(0, loaded->get("NESTED", inner));
    ASSERT_EQ(0, inner->get("PEN", p));
    EXPECT_EQ(pen.GetColour(), p.GetColour());
    EXPECT_EQ(4, p.GetWidth());
    EXPECT_EQ(wxPENSTYLE_LONG_DASH, p.GetStyle());
}

// A group without a type, with a type that is no number or with one beyond the known tags is left
// out. A known type whose value is missing or unreadable is kept and gets zero.
TEST_F(CabTest, LoadSkipsUnknownGroupsAndDefaultsMissingValues)
{
    wxConfigBase& c = *config();
    c.Write(kPath + "/NOTYPE/value", "ignored");
    c.Write(kPath + "/BADTYPE/type", "three");
    c.Write(kPath + "/FUTURE/type", 11L);
    c.Write(kPath + "/REAL/type", 3L);
    c.Write(kPath + "/WORD/type", 1L);
    c.Write(kPath + "/WORD/value", "not a number");
    c.Write(kPath + "/lower-case/type", 8L);
    c.Write(kPath + "/lower-case/value", 1L);
    c.Write(kPath + "/LOWERCASE/type", 0L);
    // load() has to move around in the settings to read the groups; the caller's current path must
    // be the same afterwards.
    c.SetPath("/somewhere");
    Bag bag(new RvCab);
    bag->load(config(), kPath);
    EXPECT_EQ("/somewhere", c.GetPath());

    EXPECT_EQ(-1, bag->getType("NOTYPE"));
    EXPECT_EQ(-1, bag->getType("BADTYPE"));
    EXPECT_EQ(-1, bag->getType("FUTURE"));
    // Starts at -1 so that a 0 afterwards proves get() wrote it.
    double real = -1;
    EXPECT_EQ(0, bag->get("REAL", real));
    EXPECT_EQ(0.0, real);
    int number = -1;
    EXPECT_EQ(0, bag->get("WORD", number));
    EXPECT_EQ(0, number);
    EXPECT_EQ(3u, bag->size());  // the second group named LOWERCASE is a duplicate
}

TEST_F(CabTest, SaveWritesOnlyTheBagAndRestoresThePath)
{
    wxConfigBase& c = *config();
    c.Write("/app/db/default_data_path", "/data");
    Bag empty(new RvCab);
    empty->save(config(), kPath);
    // An empty bag leaves no empty group behind.
    EXPECT_FALSE(c.HasGroup(kPath));

    Bag first(new RvCab);
    first->add("old", 1);
    first->add("kept", 2);
    first->save(config(), kPath);
    c.Write(kPath + "/FOREIGN/setting", "someone else's");  // no "type": not a bag entry
    Bag second(new RvCab);
    second->add("kept", 3);
    c.SetPath("/frame");
    // Saving replaces the bag entries as a whole: "old" is not in the second bag and must vanish,
    // while the group without a "type" survives.
    second->save(config(), kPath);
    EXPECT_EQ("/frame", c.GetPath());
    file.reopen();
    Bag loaded(new RvCab);
    loaded->load(config(), kPath);
    EXPECT_EQ(std::vector<wxString>{"KEPT"}, loaded->getKeys());
    EXPECT_EQ("someone else's", file.raw(kPath + "/FOREIGN/setting"));

    // Saving at the root or the current group replaces no one else's settings.
    config()->SetPath("/");
    empty->save(config(), "/");
    config()->SetPath("/app");
    empty->save(config(), "");
    // "db/.." leads back to /app, the current group. A save that cleared its target group first
    // would delete everything below it, including the data path and the bag saved earlier.
    empty->save(config(), "db/..");
    EXPECT_EQ("/data", file.raw("/app/db/default_data_path"));
    EXPECT_EQ("3", file.raw(kPath + "/KEPT/value"));
}

}  // namespace
