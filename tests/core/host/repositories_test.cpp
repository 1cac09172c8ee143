/*
 * Checks who owns the readers in the data reader repository as they are added, replaced, removed
 * and dropped with the repository. Each fake reader raises a counter when deleted, which turns
 * every release into a number to compare.
 */
#include <gtest/gtest.h>

#include "core/rv_data_reader.h"
#include "core/rv_error.h"
#include "core/rv_repositories.h"
#include "reader_base.h"

namespace {

class FakeReader : public TestReaderBase {
public:
    FakeReader(const char* id, int& deaths) : TestReaderBase(id), deaths_(deaths) {}
    ~FakeReader() override { ++deaths_; }
    RvDatabase* openDatabase(const wxString&, const RvCab*, int*) override { return nullptr; }

private:
    int& deaths_;
};

TEST(Repositories, SameIdReplacesAndReleasesTheEarlierReader)
{
    int deaths = 0;
    auto& repo = RvDataReaderRepository::instance();
    auto* first = new FakeReader("org.example.a", deaths);
    auto* second = new FakeReader("org.example.a", deaths);
    auto* other = new FakeReader("org.example.b", deaths);
    EXPECT_EQ(repo.addObj(first), 0);
    EXPECT_EQ(repo.addObj(other), 0);
    EXPECT_EQ(repo.addObj(second), 0);
    EXPECT_EQ(deaths, 1);  // the first one, released by the replacement
    EXPECT_EQ(repo.getObjNames().size(), 2u);
    EXPECT_EQ(repo.getObj(RvAtom("org.example.a")), second);
    EXPECT_EQ(repo.getObj(RvAtom()), nullptr);

    int strangerDeaths = 0;
    FakeReader* stranger = new FakeReader("org.example.none", strangerDeaths);
    // The test's own reference keeps the stranger valid across delObj; the release below gives it
    // up.
    stranger->addRef();
    EXPECT_EQ(repo.delObj(stranger), 0);
    EXPECT_EQ(repo.getObjNames().size(), 2u);
    stranger->release();

    EXPECT_EQ(repo.addObj(nullptr), Rv::eInvalidObject);
    EXPECT_EQ(repo.delObj(nullptr), Rv::eInvalidObject);

    EXPECT_EQ(repo.delObj(other), 0);
    EXPECT_EQ(deaths, 2);
    // Destroying the repository releases the second reader, the last one held: deaths go from 2 to
    // 3. The next instance() starts empty.
    RvDataReaderRepository::destroy();
    EXPECT_EQ(deaths, 3);
    EXPECT_TRUE(RvDataReaderRepository::instance().getObjNames().empty());
}

}  // namespace
