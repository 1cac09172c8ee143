// The text the user reads for each code the system gives: its own codes and
// the history database's negated SQLite codes, none of them unknown.
#include "core/rv_error.h"

#include <gtest/gtest.h>
#include <sqlite3.h>  // the codes only: nothing of SQLite is called

#include <set>

namespace {

const wxString kUnknown = "UNKNOWN ERROR";

TEST(ErrorText, EveryCodeTheSystemGivesHasATextOfItsOwn)
{
    std::set<wxString> texts;
    for (int code = Rv::eNoError; code <= Rv::eLastErrorCode; ++code)
        texts.insert(Rv::getErrorDesc(code));
    const int sqliteCodes[] = {
        SQLITE_ERROR,      SQLITE_INTERNAL, SQLITE_PERM,      SQLITE_ABORT,   SQLITE_BUSY,    SQLITE_LOCKED,
        SQLITE_NOMEM,      SQLITE_READONLY, SQLITE_INTERRUPT, SQLITE_IOERR,   SQLITE_CORRUPT, SQLITE_NOTFOUND,
        SQLITE_FULL,       SQLITE_CANTOPEN, SQLITE_PROTOCOL,  SQLITE_EMPTY,   SQLITE_SCHEMA,  SQLITE_TOOBIG,
        SQLITE_CONSTRAINT, SQLITE_MISMATCH, SQLITE_MISUSE,    SQLITE_NOLFS,   SQLITE_AUTH,    SQLITE_FORMAT,
        SQLITE_RANGE,      SQLITE_NOTADB,   SQLITE_NOTICE,    SQLITE_WARNING, SQLITE_ROW,     SQLITE_DONE,
    };
    for (const int code : sqliteCodes) {
        const wxString text = Rv::getErrorDesc(-code);
        EXPECT_NE(text, kUnknown) << -code;
        EXPECT_TRUE(texts.insert(text).second) << -code << " reads as another code: " << text;
    }
    EXPECT_EQ(texts.size(), Rv::eLastErrorCode + 1 + std::size(sqliteCodes));
    EXPECT_FALSE(texts.count(kUnknown));
}

TEST(ErrorText, SqliteCodesNameTheirReason)
{
    struct Case {
        int code;
        const char* text;
    };
    for (const Case& c : {
             Case{-SQLITE_FULL, "The disk is full: the database could not be written."},
             Case{-SQLITE_BUSY, "The database file is locked by another program."},
             Case{-SQLITE_CONSTRAINT, "The data breaks a rule of the database."},
             // An extended code reads as its primary one.
             Case{-SQLITE_IOERR_WRITE, "The disk reported an error reading or writing the database file."},
             Case{-SQLITE_CONSTRAINT_UNIQUE, "The data breaks a rule of the database."},
             Case{-SQLITE_READONLY_DBMOVED, "The database can only be read."},
             // Outside the system's codes.
             Case{Rv::eLastErrorCode + 1, "UNKNOWN ERROR"},
             Case{-256, "UNKNOWN ERROR"},
             Case{-0x10000 - SQLITE_FULL, "UNKNOWN ERROR"},
         })
        EXPECT_EQ(Rv::getErrorDesc(c.code), c.text) << c.code;
}

}  // namespace
