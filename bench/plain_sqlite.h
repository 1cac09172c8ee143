#pragma once
// The floor of the history database's reads: a price table's rows stepped
// by plain SQLite and appended to columns.
#include "core/rv_types.h"

#include <sqlite3.h>

#include <vector>

namespace bench {

struct PlainColumns {
    std::vector<RvTimestamp> t;
    std::vector<double> o, h, l, c, v;

    void clear()
    {
        t.clear();
        for (std::vector<double>* column : {&o, &h, &l, &c, &v})
            column->clear();
    }

    // Steps a statement of timestamp, open, high, low, close and volume to
    // its end.
    void append(sqlite3_stmt* select)
    {
        while (sqlite3_step(select) == SQLITE_ROW) {
            t.push_back(sqlite3_column_int64(select, 0));
            o.push_back(sqlite3_column_double(select, 1));
            h.push_back(sqlite3_column_double(select, 2));
            l.push_back(sqlite3_column_double(select, 3));
            c.push_back(sqlite3_column_double(select, 4));
            v.push_back(sqlite3_column_double(select, 5));
        }
    }
};

}  // namespace bench
