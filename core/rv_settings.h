#pragma once
// The program's settings store: vendor "Tollivane", application
// "Quarvel Pro 2012", kept in a local file.

#include <wx/fileconf.h>

class wxConfigEx : public wxFileConfig {
public:
    wxConfigEx();
    ~wxConfigEx() override;
};
