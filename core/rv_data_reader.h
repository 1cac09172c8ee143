#pragma once
// Plug-in interfaces: a data reader opens databases of one format, a data
// provider brings databases up to date from an outside source.
#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <wx/string.h>

class RvCab;
class RvDatabase;
class RvSecurity;
class wxWindow;

class RvDataReader : public RvObject {
public:
    // Reverse-domain id of the format; the repository key.
    virtual RvAtom getId() const = 0;
    virtual wxString getName() const = 0;
    // 0 no location needed, 1 a file, 2 a folder.
    virtual int getLocationType() = 0;
    // Empty when the user cancelled.
    virtual wxString browseLocation(wxWindow* parent) = 0;
    virtual bool hasDetails() = 0;
    virtual int showDetails(wxWindow* parent, RvCab* params) = 0;
    // A new database (count 0) or null; the error is stored through error when it is not null.
    virtual RvDatabase* openDatabase(const wxString& location, const RvCab* params, int* error) = 0;
};

class RvDataProvider : public RvObject {
public:
    // The provider's name; categories name their provider by this atom's text.
    virtual RvAtom getId() const = 0;
    virtual void updateCategories(RvDatabase* database) = 0;
    virtual void updateSecurity(RvSecurity* security) = 0;
};
