/*
 * Sets up an in-memory database for the tests and offers helpers that draw a chart and compare the
 * pictures. A global test environment fills one category with two securities, makes the database
 * current in the application and detaches it after the last test. The helpers reach the database
 * through that environment, so they work only between its SetUp() and TearDown(). Price histories
 * are computed from formulas on request, so each run sees the same bars.
 */
#include "chart_file_fixture.h"

#include "history_fixture.h"

#include "app/rv_application.h"
#include "chart/rv_chartist.h"
#include "core/rv_utils.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace qtest {
namespace {

// The application with its indicators and the test database as current.
class FileEnvironment : public AppEnvironment {
public:
    void SetUp() override
    {
        AppEnvironment::SetUp();
        db = new FileDatabase;
        FileCategory* stocks = db->add("Stocks", "EOD");
        stocks->add("STEP", 400);
        stocks->add("EMPTY", 0);
        app().changeDatabase(db);
    }
    void TearDown() override
    {
        // The application lets go of the database before this reference is dropped, and both
        // happen before the base class tears down.
        app().changeDatabase(nullptr);
        db = nullptr;
        AppEnvironment::TearDown();
    }

    RvObjectSmartPtr<FileDatabase> db;
};

// GoogleTest owns and deletes the environment; this pointer only gives database() a way to it.
FileEnvironment* const g_environment = static_cast<FileEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FileEnvironment));

}  // namespace

RvCategory* FileSecurity::getCategory()
{
    return m_category;
}

RvPriceHistory* FileSecurity::getPriceHistory(Rv::RvPeriod period, const RvTimestamp&, const RvTimestamp&)
{
    // A security without bars has no history, as in the history database.
    if (period != Rv::eDaily || m_bars == 0)
        return nullptr;
    // The requested time range is ignored. The first series climbs by 1.1 a bar and falls back
    // every 37 bars: bar 36 gives 139.6, bar 37 gives 103.7. The second cycles from 1000 to 1490.
    return qtest::makeCandleHistory(
        m_bars, [](unsigned int i) { return 100.0 + (i % 37) + i / 10.0; },
        [](unsigned int i) { return 1000.0 + 10 * (i % 50); });
}

int FileCategory::getSecurities(std::vector<RvObjectSmartPtr<RvSecurity>>& out)
{
    for (auto& entry : m_securities)
        out.emplace_back(entry.second.get());
    return 0;
}

RvSecurity* FileCategory::getSecurity(const char* ticker)
{
    auto it = m_securities.find(ticker);
    return it == m_securities.end() ? nullptr : it->second.get();
}

FileSecurity* FileCategory::add(const std::string& ticker, unsigned int bars)
{
    // The running number is taken before the insertion, so STEP gets 1 and EMPTY 2; 7 is the
    // category's own id.
    auto* security = new FileSecurity(this, RvUtils::makeSecurityId(7, m_securities.size() + 1), ticker, bars);
    m_securities[ticker] = security;
    return security;
}

int FileDatabase::getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char*)
{
    for (auto& category : m_categories)
        out.emplace_back(category.get());
    return 0;
}

RvCategory* FileDatabase::getCategory(const char* name, const char* dataProvider)
{
    // Logged before the lookup, so misses are recorded too, as are the calls made by
    // stepSecurity().
    asked.emplace_back(name, dataProvider);
    for (auto& category : m_categories)
        if (std::string(category->getName()) == name && std::string(category->getDataProvider()) == dataProvider)
            return category.get();
    return nullptr;
}

FileCategory* FileDatabase::add(const std::string& name, const std::string& provider)
{
    m_categories.emplace_back(new FileCategory(name, provider));
    return m_categories.back().get();
}

FileDatabase& database()
{
    return *g_environment->db;
}

FileSecurity* stepSecurity()
{
    return static_cast<FileSecurity*>(database().getCategory("Stocks", "EOD")->getSecurity("STEP"));
}

wxBitmap drawChartist(RvChartist& chartist, int width)
{
    chartist.getChart()->setChartWidth(width);
    // The height is known after a layout; lay out on a scratch bitmap first.
    wxBitmap scratch(width, 10, 24);
    {
        wxMemoryDC dc(scratch);
        chartist.setup(dc);
    }
    // A bitmap needs at least one row, even when the layout yields no height.
    const int height = std::max(1, chartist.getChart()->chartHeight());
    wxBitmap bitmap(width, height, 24);
    {
        // The end of this scope deselects the bitmap, which has to happen before it is handed out.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        EXPECT_EQ(chartist.display(dc), 0);
    }
    return bitmap;
}

int differingPixels(const wxBitmap& a, const wxBitmap& b)
{
    if (a.GetSize() != b.GetSize())
        return -1;
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    int count = 0;
    const unsigned char* p = x.GetData();
    const unsigned char* q = y.GetData();
    // Three bytes a pixel, red, green and blue; a pixel counts once however many of them differ.
    for (int i = 0; i < x.GetWidth() * x.GetHeight(); ++i, p += 3, q += 3)
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])
            ++count;
    return count;
}

}  // namespace qtest
