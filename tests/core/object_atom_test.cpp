#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>
#include <vector>

namespace {

// Counts its teardowns and deletions; may hold a reference to itself through
// a member, which its teardown drops (a cycle).
class Probe : public RvObject {
public:
    explicit Probe(int* deleted = nullptr) : m_deleted(deleted) {}
    ~Probe() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    Probe(const Probe& other) : RvObject(other) {}
    Probe& operator=(const Probe& other)
    {
        RvObject::operator=(other);
        return *this;
    }

    mutable int teardowns = 0;
    mutable RvObjectSmartPtr<const Probe> self;
    mutable bool breakCycleWhenOnlySelfLeft = false;

protected:
    void teardown() const override
    {
        ++teardowns;
        if (breakCycleWhenOnlySelfLeft && self && numRefs() == 1)
            self.reset();  // nested release: only counts down
    }

private:
    int* m_deleted;
};

TEST(RvObject, ReleaseProtocol)
{
    int deleted = 0;
    {
        // A new object nobody holds goes with one release.
        auto* p = new Probe(&deleted);
        EXPECT_EQ(p->numRefs(), 0);
        p->release();
        EXPECT_EQ(deleted, 1);
    }
    {
        // Two holders: the first release tears down once, the second deletes
        // without a teardown.
        auto* p = new Probe(&deleted);
        p->addRef();
        p->addRef();
        p->release();
        EXPECT_EQ(p->numRefs(), 1);
        EXPECT_EQ(p->teardowns, 1);
        EXPECT_EQ(deleted, 1);
        p->release();
        EXPECT_EQ(deleted, 2);
    }
    {
        // A cycle through a member is broken by teardown, and the object goes
        // within the outer release.
        auto* p = new Probe(&deleted);
        RvObjectSmartPtr<Probe> outside(p);
        p->self = p;
        p->breakCycleWhenOnlySelfLeft = true;
        EXPECT_EQ(p->numRefs(), 2);
        outside.reset();
        EXPECT_EQ(deleted, 3);
    }
}

TEST(RvObject, CountsAreNeverCopied)
{
    Probe a;
    a.addRef();
    a.addRef();
    a.addRef();
    Probe copy(a);
    EXPECT_EQ(copy.numRefs(), 0);
    Probe b;
    b.addRef();
    b = a;
    EXPECT_EQ(a.numRefs(), 3);
    EXPECT_EQ(b.numRefs(), 1);
}

TEST(RvObjectSmartPtr, HoldsOneReference)
{
    int deleted = 0;
    auto* p = new Probe(&deleted);
    RvObjectSmartPtr<Probe> a(p);
    {
        RvObjectSmartPtr<Probe> b = a;
        RvObjectSmartPtr<const Probe> c(b);
        EXPECT_EQ(p->numRefs(), 3);
        b = b;  // self-assignment keeps it alive
        b = p;
        EXPECT_EQ(p->numRefs(), 3);
    }
    EXPECT_EQ(p->numRefs(), 1);
    RvObjectSmartPtr<Probe> moved(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(p->numRefs(), 1);
    moved = new Probe(&deleted);
    EXPECT_EQ(deleted, 1);
    moved.reset();
    EXPECT_EQ(deleted, 2);
}

TEST(RvAtom, InterningAndOrder)
{
    EXPECT_TRUE(RvAtom("").isNull());
    EXPECT_TRUE(RvAtom(wxString()).isNull());
    EXPECT_EQ(RvAtom("Close"), RvAtom(wxString("Close")));
    EXPECT_NE(RvAtom("Close"), RvAtom("CLOSE"));
    EXPECT_EQ(RvAtom("Close").string(), "Close");
    EXPECT_EQ(wxString(RvAtom("Close")), "Close");
    EXPECT_TRUE(RvAtom(0xFFFFFFF0u).string().empty());
    EXPECT_TRUE(RvAtom::nullAtom().string().empty());

    // Map order is first-interning order, not alphabetical.
    const RvAtom later("zz-atom-order-test");
    const RvAtom evenLater("aa-atom-order-test");
    std::map<RvAtom, int> byAtom{{evenLater, 2}, {later, 1}};
    EXPECT_EQ(byAtom.begin()->first, later);
}

TEST(RvAtom, SeveralThreadsInternTheSameNames)
{
    constexpr int kThreads = 8;
    constexpr int kNames = 500;
    std::vector<std::vector<unsigned int>> ids(kThreads, std::vector<unsigned int>(kNames));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &ids] {
            // Each thread walks the names in its own order.
            for (int k = 0; k < kNames; ++k) {
                const int shifted = (k + t * 37) % kNames;
                const int n = t % 2 ? kNames - 1 - shifted : shifted;
                const RvAtom atom(wxString::Format("thread-name-%d", n));
                ids[t][n] = atom.getId();
                if (atom.string() != wxString::Format("thread-name-%d", n))
                    ids[t][n] = 0;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    std::set<unsigned int> distinct;
    for (int n = 0; n < kNames; ++n) {
        for (int t = 0; t < kThreads; ++t)
            ASSERT_EQ(ids[t][n], ids[0][n]) << "name " << n;
        ASSERT_NE(ids[0][n], 0u);
        distinct.insert(ids[0][n]);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kNames));
}

}  // namespace
