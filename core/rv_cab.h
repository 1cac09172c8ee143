#pragma once
// A bag of named, typed values (the extra parameters of a data reader) that
// is kept in the settings store as one group per key holding "type" and
// "value".

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/confbase.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "core/rv_atom.h"
#include "core/rv_object.h"

class RvCab : public RvObject {
public:
    // The value kinds; the number is also the "type" entry in the store.
    enum RvCabType : int {
        eTypeString = 0,
        eTypeInt = 1,
        eTypeLong = 2,
        eTypeDouble = 3,
        eTypeColour = 4,
        eTypeFont = 5,
        eTypePen = 6,
        eTypeBrush = 7,
        eTypeBool = 8,
        eTypeShort = 9,
        eTypeCab = 10,
    };

    RvCab() = default;
    ~RvCab() override;
    RvCab(const RvCab&) = delete;
    RvCab& operator=(const RvCab&) = delete;

    // Keys keep only their letters and digits, upper-cased ("data-path" and
    // "DataPath" are both DATAPATH). Results: 0; 20 when the key is already
    // there (nothing changes); 54 for a key without letters or digits.
    int add(const wxString& key, const wxString& value);
    // Text literals are text: without these they would convert to bool.
    int add(const wxString& key, const char* value);
    int add(const wxString& key, const wchar_t* value);
    int add(const wxString& key, int value);
    int add(const wxString& key, long value);
    int add(const wxString& key, double value);
    int add(const wxString& key, const wxColour& value);
    int add(const wxString& key, const wxFont& value);
    int add(const wxString& key, const wxPen& value);
    int add(const wxString& key, const wxBrush& value);
    int add(const wxString& key, bool value);
    int add(const wxString& key, short value);
    // Held by reference. 59 for null, for this bag and for a bag that
    // (at any depth) holds this one: a bag never contains itself.
    int add(const wxString& key, RvCab* value);

    // Results: 0 and the value; 21 when the key is absent; 22 when the value
    // is of another kind (`value` is untouched then).
    int get(const wxString& key, wxString& value) const;
    int get(const wxString& key, int& value) const;
    int get(const wxString& key, long& value) const;
    int get(const wxString& key, double& value) const;
    int get(const wxString& key, wxColour& value) const;
    int get(const wxString& key, wxFont& value) const;
    int get(const wxString& key, wxPen& value) const;
    int get(const wxString& key, wxBrush& value) const;
    int get(const wxString& key, bool& value) const;
    int get(const wxString& key, short& value) const;
    int get(const wxString& key, RvObjectSmartPtr<RvCab>& value) const;

    // The kind of a key's value, or -1 when the key is absent.
    int getType(const wxString& key) const;
    // Normalised keys in the order they were first added.
    std::vector<wxString> getKeys() const;
    size_t size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.empty(); }
    // True when `cab` is this bag or is held by it at any depth.
    bool contains(const RvCab* cab) const;

    static wxString normalizeKey(const wxString& key);

    // Writes the bag under `path` (relative to the current group or
    // absolute), replacing the key groups an earlier save left there; the
    // root, "" and paths through "." or ".." are never cleared. The store's
    // path is restored afterwards; the caller flushes the store.
    void save(wxConfigBase* config, const wxString& path) const;
    // Adds the keys stored under `path`; groups without a known "type" are
    // skipped and missing values take their kind's default.
    void load(wxConfigBase* config, const wxString& path);

private:
    using Value = std::variant<wxString, int, long, double, wxColour, wxFont, wxPen, wxBrush, bool, short,
                               RvObjectSmartPtr<RvCab>>;

    int addValue(const wxString& key, Value value);
    template <class T>
    int getValue(const wxString& key, T& value) const;
    const Value* find(const wxString& key) const;
    void saveValue(wxConfigBase& config, const Value& value) const;

    RvAtomTable m_keys;
    std::map<unsigned int, Value> m_values;  // by key id: first-added order
};
