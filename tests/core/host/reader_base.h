#pragma once
// A data reader of the host tests: an id of the test's choosing, the name
// "fake", locations that are files, nothing to browse and no details. A test
// adds how it opens a database (and what it watches).

#include "core/rv_data_reader.h"

class TestReaderBase : public RvDataReader {
public:
    explicit TestReaderBase(const char* id) : m_id(id) {}
    RvAtom getId() const override { return m_id; }
    wxString getName() const override { return "fake"; }
    int getLocationType() override { return 1; }
    wxString browseLocation(wxWindow*) override { return {}; }
    bool hasDetails() override { return false; }
    int showDetails(wxWindow*, RvCab*) override { return 0; }

private:
    RvAtom m_id;
};
