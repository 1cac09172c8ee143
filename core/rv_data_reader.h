#pragma once
// Plug-in interfaces: a data reader opens databases of one format, a data
// provider brings databases up to date from an outside source.
#include "core/rv_atom.h"
#include "core/rv_object.h"
#include "core/rv_repositories.h"

#include <wx/intl.h>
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

// A reader that needs nothing beyond the location: no details to show. Its
// id, name (translated when asked for) and location type are given when it
// is made.
class RvLocationDataReader : public RvDataReader {
public:
    RvAtom getId() const override { return RvAtom(m_id); }
    wxString getName() const override { return wxGetTranslation(m_name); }
    int getLocationType() override { return m_locationType; }
    bool hasDetails() override { return false; }
    int showDetails(wxWindow*, RvCab*) override { return 0; }

protected:
    RvLocationDataReader(const char* id, const char* name, int locationType)
        : m_id(id),
          m_name(name),
          m_locationType(locationType)
    {
    }

private:
    const char* m_id;
    const char* m_name;
    int m_locationType;
};

// The one reader of a plug-in in the reader repository. The plug-in's entry
// passes its type on: 1 registers a new reader (replacing an earlier one
// under the same id), 2 takes it out again. Kept in a static object, it also
// takes the reader out when the library unloads: the repository would
// otherwise hold code that is gone.
template <class Reader>
class RvReaderRegistration {
public:
    RvReaderRegistration() = default;
    RvReaderRegistration(const RvReaderRegistration&) = delete;
    RvReaderRegistration& operator=(const RvReaderRegistration&) = delete;
    ~RvReaderRegistration() { drop(); }

    // Always true.
    bool entry(int type)
    {
        if (type == 1) {
            m_reader.reset();  // an earlier reader goes first
            m_reader = new Reader;
            RvDataReaderRepository::instance().addObj(m_reader.get());
        } else if (type == 2) {
            drop();
        }
        return true;
    }

private:
    void drop()
    {
        if (!m_reader)
            return;
        // Only our own entry: another reader may have replaced it under the same id.
        RvDataReaderRepository& repository = RvDataReaderRepository::instance();
        if (repository.getObj(m_reader->getId()) == m_reader.get())
            repository.delObj(m_reader.get());
        m_reader.reset();
    }

    RvObjectSmartPtr<Reader> m_reader;
};

class RvDataProvider : public RvObject {
public:
    // The provider's name; categories name their provider by this atom's text.
    virtual RvAtom getId() const = 0;
    virtual void updateCategories(RvDatabase* database) = 0;
    virtual void updateSecurity(RvSecurity* security) = 0;
};
