/*
 * Counts live readers and open connections under one mutex to decide when SQLite goes down. When
 * the last reader goes, shutdown runs at once if no connection is open; otherwise it is left to
 * the last connection to close.
 */
#include "plugins/vrkdb/vrk_sqlite_library.h"

#include <sqlite3.h>

#include <mutex>

namespace {

struct State {
    std::mutex mutex;
    int readers = 0;
    int connections = 0;
    bool shutdownPending = false;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

void VrkSqliteLibrary::readerCreated()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.readers;
    // A new reader cancels a shutdown still waiting for connections to close.
    s.shutdownPending = false;
    sqlite3_initialize();
}

void VrkSqliteLibrary::readerDestroyed()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (--s.readers > 0)
        return;
    if (s.connections == 0)
        sqlite3_shutdown();
    else
        s.shutdownPending = true;
}

void VrkSqliteLibrary::connectionOpened()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.connections;
}

void VrkSqliteLibrary::connectionClosed()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // If the last reader went with two connections open, the first close leaves 1 and the second
    // shuts SQLite down.
    if (--s.connections == 0 && s.shutdownPending && s.readers == 0) {
        s.shutdownPending = false;
        sqlite3_shutdown();
    }
}

int VrkSqliteLibrary::openConnections()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.connections;
}
