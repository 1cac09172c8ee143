#pragma once
// Shared pieces of the history-database tests: real SQLite files in
// temporary folders, a reactor that records what the change hub tells it,
// and small helpers to build histories and read files back.

#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_database.h"
#include "core/rv_price_history.h"
#include "core/rv_reactors.h"
#include "plugins/vrkdb/vrk_category.h"
#include "plugins/vrkdb/vrk_data_reader.h"
#include "plugins/vrkdb/vrk_database.h"
#include "plugins/vrkdb/vrk_security.h"
#include "plugins/vrkdb/vrk_sqlite_library.h"
#include "plugins/vrkdb/vrk_statement.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vrkfx {

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs statements on a file through a connection of the test's own.
inline void runSql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// The rows of a query, each as its columns joined by '|'.
inline std::vector<std::string> querySql(const std::string& path, const std::string& sql)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// A transaction of another connection holding a lock on a file, as another
// process writing it would: begin "BEGIN EXCLUSIVE;" keeps readers out too,
// "BEGIN IMMEDIATE;" other writers only. Held until destroyed, or until
// releaseSoon() lets a thread of its own end it a moment later.
class FileLock {
public:
    FileLock(const std::string& path, const char* begin)
    {
        EXPECT_EQ(sqlite3_open(path.c_str(), &m_db), SQLITE_OK);
        // Its COMMIT must wait out a reader's momentary lock, not fail.
        sqlite3_busy_timeout(m_db, 60000);
        EXPECT_EQ(sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr), SQLITE_OK) << begin;
    }
    ~FileLock()
    {
        if (m_releaser.joinable())
            m_releaser.join();
        release();
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    void releaseSoon()
    {
        m_releaser = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release();
        });
    }

private:
    void release()
    {
        if (!m_db)
            return;
        EXPECT_EQ(sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

    sqlite3* m_db = nullptr;
    std::thread m_releaser;
};

// The busy time-out of the connections opened while it lives.
class BusyTimeout {
public:
    explicit BusyTimeout(int milliseconds) : m_previous(VrkDatabase::busyTimeout())
    {
        VrkDatabase::setBusyTimeout(milliseconds);
    }
    ~BusyTimeout() { VrkDatabase::setBusyTimeout(m_previous); }
    BusyTimeout(const BusyTimeout&) = delete;
    BusyTimeout& operator=(const BusyTimeout&) = delete;

private:
    int m_previous;
};

// A time-out that a lock held on runs out of quickly.
constexpr int kShortBusyTimeoutMs = 100;

// Records every notification of the hub as one line of text.
class Recorder : public RvDatabaseReactor, public RvDatabaseChangeReactor, public RvPriceHistoryChangeReactor {
public:
    Recorder()
    {
        auto& hub = RvDataChangeReactorMgr::instance();
        hub.addDatabaseReactor(this);
        hub.addDatabaseChangeReactor(this);
    }
    ~Recorder()
    {
        auto& hub = RvDataChangeReactorMgr::instance();
        hub.remDatabaseReactor(this);
        hub.remDatabaseChangeReactor(this);
        for (unsigned int id : watched)
            hub.remPriceHistoryChangeReactor(id, this);
    }
    void watch(unsigned int securityId)
    {
        watched.push_back(securityId);
        RvDataChangeReactorMgr::instance().addPriceHistoryChangeReactor(securityId, this);
    }

    void databaseOpened(RvDatabase* db) override
    {
        log("opened");
        onOpened(db);
    }
    void databaseWillBeClosed(RvDatabase*) override { log("closing"); }
    void categoryAdded(RvCategory* c) override { log(std::string("category+ ") + c->getName()); }
    void categoryWillBeDeleted(RvCategory* c) override { log(std::string("category- ") + c->getName()); }
    void securityAdded(RvSecurity* s) override { log(std::string("security+ ") + s->getTicker()); }
    void securityWillBeDeleted(RvSecurity* s) override { log(std::string("security- ") + s->getTicker()); }
    void eodPriceHistoryChanged() override { log("bars"); }
    void intradayPriceHistoryChanged() override { log("intraday"); }

    std::vector<std::string> events;
    std::function<void(RvDatabase*)> onOpened = [](RvDatabase*) {};

private:
    void log(const std::string& e) { events.push_back(e); }
    std::vector<unsigned int> watched;
};

// One bar of any layout: open/high/low/close/volume, open interest, nav.
struct Bar {
    RvTimestamp t;
    double o, h, l, c, v, oi = 0, nav = 0;
};

inline RvObjectSmartPtr<RvPriceHistory> history(Rv::RvSecurityType type, const std::vector<Bar>& bars)
{
    RvObjectSmartPtr<RvPriceHistory> h(new RvPriceHistory(type, Rv::eDaily));
    h->resize(static_cast<unsigned int>(bars.size()));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        h->timestamp()[i] = bars[i].t;
        if (type == Rv::eFund) {
            h->nav()[i] = bars[i].nav;
            continue;
        }
        h->open()[i] = bars[i].o;
        h->high()[i] = bars[i].h;
        h->low()[i] = bars[i].l;
        h->close()[i] = bars[i].c;
        h->volume()[i] = bars[i].v;
        if (type != Rv::eSpot)
            h->openInterest()[i] = bars[i].oi;
    }
    return h;
}

// A day at midnight as a timestamp (YYYYMMDD000000000).
inline RvTimestamp day(int yyyymmdd)
{
    return static_cast<RvTimestamp>(yyyymmdd) * 1000000000LL;
}

// Daily bars on consecutive days from 2012-01-01 (close = 10 + i).
inline RvObjectSmartPtr<RvPriceHistory> days(int count, int first = 20120101)
{
    std::vector<Bar> bars;
    for (int i = 0; i < count; ++i)
        bars.push_back({day(first + i), 10.0 + i, 11.0 + i, 9.0 + i, 10.0 + i, 100.0 * (i + 1)});
    return history(Rv::eSpot, bars);
}

// The timestamps of a history, as day numbers relative to 20120100.
inline std::vector<int> dayList(const RvPriceHistory* h)
{
    std::vector<int> out;
    for (unsigned int i = 0; h && i < h->numBars(); ++i)
        out.push_back(static_cast<int>(h->timestamp()[i] / 1000000000LL - 20120100));
    return out;
}

// A fresh database file in a temporary folder, opened.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = qtest::makeTempDir("vrkdb");
        path = dir + "/hist.vrkdb";
        db = openAt(path);
        ASSERT_TRUE(db);
    }

    static RvObjectSmartPtr<VrkDatabase> openAt(const std::string& file, int expect = 0)
    {
        RvObjectSmartPtr<VrkDatabase> d(new VrkDatabase);
        EXPECT_EQ(d->open(file.c_str()), expect) << file;
        return expect == 0 ? d : RvObjectSmartPtr<VrkDatabase>();
    }

    RvObjectSmartPtr<RvCategory> category(const char* name = "US.NYSE.STOCK", const char* provider = "test")
    {
        RvObjectSmartPtr<RvCategory> c(db->addCategory(name, provider));
        EXPECT_TRUE(c) << name;
        return c;
    }

    RvObjectSmartPtr<RvSecurity> security(RvCategory* c, const char* ticker, const char* name = "A name")
    {
        RvObjectSmartPtr<RvSecurity> s(c->addSecurity(ticker, name));
        EXPECT_TRUE(s) << ticker;
        return s;
    }

    std::vector<std::string> tables() const
    {
        return querySql(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;");
    }

    std::string dir;
    std::string path;
    RvObjectSmartPtr<VrkDatabase> db;
};

}  // namespace vrkfx
