/*
 * Builds the small in-memory world that targets over the chart model run against: a database with
 * one category, which holds one security, handed out through file-wide globals. fuzzModelSetUp has
 * to succeed before the other functions mean anything, because until then fuzzDatabase returns
 * null and fuzzFolder an empty string. A search by name goes from Database to Category to Security
 * by exact text, while lookups by number find nothing.
 */
#include "model_fixture.h"

#include "history_fixture.h"

#include "analysis/rv_indicator_registry.h"
#include "analysis/rv_talib_indicator.h"
#include "chart/rv_model_seams.h"
#include "core/rv_asset_class.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_utils.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

namespace {

class Category;

// The step security of the tests, in its category.
class Security : public qtest::StepSecurity {
public:
    // The 7 is the number Category::getId returns, so the two have to change together.
    explicit Security(Category* category) : StepSecurity(RvUtils::makeSecurityId(7, 1), 300), m_category(category) {}
    RvCategory* getCategory() override;

private:
    // A plain pointer back to the owner: the category already holds this security through a smart
    // pointer, and a second one in return would make a cycle that keeps both alive.
    Category* m_category;
};

class Category : public RvCategory {
public:
    Category() : m_security(new Security(this)) {}
    unsigned int getId() override { return 7; }
    const char* getName() override { return "Stocks"; }
    const RvAssetClass& getAssetClass() override { return RvAssetClassTable().getAssestClassFromCode("STOCK"); }
    const char* getDataProvider() override { return "EOD"; }
    int getSecurities(std::vector<RvObjectSmartPtr<RvSecurity>>& out) override
    {
        // Adds to the caller's list without clearing it first.
        out.emplace_back(m_security.get());
        return 0;
    }
    RvSecurity* getSecurity(const char* ticker) override
    {
        return std::string(ticker) == "STEP" ? m_security.get() : nullptr;
    }
    RvSecurity* getSecurity(unsigned int) override { return nullptr; }

private:
    RvObjectSmartPtr<Security> m_security;
};

// Defined out here because turning a Category* into an RvCategory* needs the full class, which is
// only declared ahead where Security stands.
RvCategory* Security::getCategory()
{
    return m_category;
}

class Database : public RvDatabase {
public:
    Database() : m_category(new Category) {}
    RvAtom getReaderId() const override { return RvAtom("fuzz"); }
    const char* getLocation() const override { return "memory"; }
    int getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char*) override
    {
        out.emplace_back(m_category.get());
        return 0;
    }
    RvCategory* getCategory(const char* name, const char* provider) override
    {
        return std::string(name) == "Stocks" && std::string(provider) == "EOD" ? m_category.get() : nullptr;
    }
    RvCategory* getCategory(unsigned int) override { return nullptr; }
    RvSecurity* getSecurity(unsigned int) override { return nullptr; }

private:
    RvObjectSmartPtr<Category> m_category;
};

RvIndicatorRegistry* g_registry = nullptr;
RvDatabase* g_database = nullptr;
std::string g_folder;

}  // namespace

bool fuzzModelSetUp(int* argc, char*** argv, bool display)
{
    // wxEntryStart works with the instance set here, so this comes first. The console kind needs
    // no display.
    wxApp::SetInstance(display ? new wxApp : new wxAppConsole);
    if (!wxEntryStart(*argc, *argv))
        return false;
    rvInstallModelSeams();
    g_registry = new RvIndicatorRegistry;
    // registerAll is given no registry, so the new one is made current before the call.
    RvIndicatorRegistry::setCurrent(g_registry);
    TaLibIndicator::registerAll();
    g_database = new Database;
    // This reference is not given back, so smart pointers that come and go during a run do not
    // take the last one and delete the database.
    g_database->addRef();
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/quarvel-fuzz-XXXXXX";
    if (!::mkdtemp(folder))
        return false;
    g_folder = folder;
    return true;
}

RvDatabase* fuzzDatabase()
{
    return g_database;
}

const std::string& fuzzFolder()
{
    return g_folder;
}

bool writeBytes(const std::string& path, const void* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may fail to reach the disk only at that point.
    return std::fclose(file) == 0 && ok;
}

}  // namespace fuzz
