#pragma once
// A database with no categories and no securities at an empty location. A
// test derives from it what it watches: the read-only flag, the location,
// the moment it is destroyed.

#include "core/rv_database.h"

#include <vector>

namespace qtest {

class EmptyDatabase : public RvDatabase {
public:
    RvAtom getReaderId() const override { return RvAtom(); }
    const char* getLocation() const override { return ""; }
    int getCategories(std::vector<RvObjectSmartPtr<RvCategory>>&, const char*) override { return 0; }
    RvCategory* getCategory(const char*, const char*) override { return nullptr; }
    RvCategory* getCategory(unsigned int) override { return nullptr; }
    RvSecurity* getSecurity(unsigned int) override { return nullptr; }
};

}  // namespace qtest
