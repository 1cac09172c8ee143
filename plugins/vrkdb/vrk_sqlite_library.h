#pragma once
// When the plug-in initialises and shuts down SQLite. The reader initialises
// it; shutting it down while a connection is still open is undefined, so a
// database that outlives the reader shuts it down when it closes.

class VrkSqliteLibrary {
public:
    static void readerCreated();
    static void readerDestroyed();
    static void connectionOpened();
    static void connectionClosed();
    static int openConnections();
};
