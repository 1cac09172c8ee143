/*
 * Holds values of several types under normalized keys and moves them to and from a config store. A
 * key is reduced to upper-case letters and digits and interned, and the resulting id finds the
 * value. A value's index in the variant is its type number: adding selects it, reading checks the
 * type, and saving writes it for loading to switch on. In the store each key is a group with a
 * "type" entry and a "value"; a nested bag is a group named "value", which save and load enter by
 * recursion.
 */
#include "core/rv_cab.h"

#include <climits>
#include <utility>

#include <wx/arrstr.h>

#include "core/rv_config_store.h"
#include "core/rv_error.h"

namespace {

const wxString kType = "type";
const wxString kValue = "value";

// Collects the names before the caller acts on them, so that deleting groups or changing the path
// cannot disturb the enumeration.
std::vector<wxString> childGroups(wxConfigBase& config)
{
    std::vector<wxString> names;
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie))
        names.push_back(name);
    return names;
}

// True for a path such as "A/B", false for "", "../A" or "A/./B". The null escape character makes
// wxSplit treat a backslash as ordinary text.
bool namesOwnGroup(const wxString& path)
{
    if (path.empty())
        return false;
    for (const wxString& part : wxSplit(path, '/', '\0'))
        if (part == "." || part == "..")
            return false;
    return true;
}

}  // namespace

RvCab::~RvCab() = default;

// "Line color-2" becomes "LINECOLOR2", so spellings that differ only in case, blanks or
// punctuation are one key. A key without ASCII letters or digits becomes empty, which addValue
// refuses.
wxString RvCab::normalizeKey(const wxString& key)
{
    wxString result;
    for (wxUniChar c : key) {
        if (!c.IsAscii())
            continue;
        const char ascii = static_cast<char>(c.GetValue());
        if ((ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z') || (ascii >= '0' && ascii <= '9'))
            result += static_cast<char>(ascii >= 'a' && ascii <= 'z' ? ascii - 'a' + 'A' : ascii);
    }
    return result;
}

// All add overloads that store something end here. A value already present is never overwritten:
// the caller gets an error and the old value stays.
int RvCab::addValue(const wxString& key, Value value)
{
    const wxString name = normalizeKey(key);
    // An empty key would make an unnamed group in the store.
    if (name.empty())
        return Rv::eInvalidName;
    const unsigned int id = m_keys.intern(name);
    if (m_values.count(id))
        return Rv::eKeyAlreadyPresent;
    m_values.emplace(id, std::move(value));
    return Rv::eNoError;
}

int RvCab::add(const wxString& key, const wxString& value)
{
    // The alternative is chosen by number, not deduced from the argument, so the stored index is
    // exactly the type number that save writes.
    return addValue(key, Value(std::in_place_index<eTypeString>, value));
}
// Without the two pointer overloads a string literal would pick the bool overload, since pointer
// to bool is a built-in conversion and wxString needs a constructor.
int RvCab::add(const wxString& key, const char* value)
{
    return add(key, wxString(value));
}
int RvCab::add(const wxString& key, const wchar_t* value)
{
    return add(key, wxString(value));
}
int RvCab::add(const wxString& key, int value)
{
    return addValue(key, Value(std::in_place_index<eTypeInt>, value));
}
int RvCab::add(const wxString& key, long value)
{
    return addValue(key, Value(std::in_place_index<eTypeLong>, value));
}
int RvCab::add(const wxString& key, double value)
{
    return addValue(key, Value(std::in_place_index<eTypeDouble>, value));
}
int RvCab::add(const wxString& key, const wxColour& value)
{
    return addValue(key, Value(std::in_place_index<eTypeColour>, value));
}
int RvCab::add(const wxString& key, const wxFont& value)
{
    return addValue(key, Value(std::in_place_index<eTypeFont>, value));
}
int RvCab::add(const wxString& key, const wxPen& value)
{
    return addValue(key, Value(std::in_place_index<eTypePen>, value));
}
int RvCab::add(const wxString& key, const wxBrush& value)
{
    return addValue(key, Value(std::in_place_index<eTypeBrush>, value));
}
int RvCab::add(const wxString& key, bool value)
{
    return addValue(key, Value(std::in_place_index<eTypeBool>, value));
}
int RvCab::add(const wxString& key, short value)
{
    return addValue(key, Value(std::in_place_index<eTypeShort>, value));
}

int RvCab::add(const wxString& key, RvCab* value)
{
    // A bag inside itself would never be freed and would save without end.
    if (!value || value->contains(this))
        return Rv::eInvalidInputObject;
    // A refused key leaves the caller's bag alone: it is taken only when stored.
    const wxString name = normalizeKey(key);
    if (name.empty())
        return Rv::eInvalidName;
    if (find(name))
        return Rv::eKeyAlreadyPresent;
    // The smart pointer is made only after the checks: dropping it on a refusal could release the
    // last reference to the caller's bag.
    return addValue(key, Value(std::in_place_index<eTypeCab>, RvObjectSmartPtr<RvCab>(value)));
}

// Searches depth first and counts the bag itself as contained, so adding a bag to itself is
// refused too. The recursion ends because add lets no cycle arise.
bool RvCab::contains(const RvCab* cab) const
{
    if (cab == this)
        return true;
    for (const auto& entry : m_values)
        if (const auto* nested = std::get_if<eTypeCab>(&entry.second))
            if (*nested && (*nested)->contains(cab))
                return true;
    return false;
}

// The result points into the map and is valid only while that entry exists. The search compares
// key texts one by one, so its cost grows with the number of values.
const RvCab::Value* RvCab::find(const wxString& key) const
{
    const wxString name = normalizeKey(key);
    if (name.empty())
        return nullptr;
    // Interning here would grow the table on every failed lookup, so search.
    for (const auto& entry : m_values)
        if (m_keys.lookup(entry.first) == name)
            return &entry.second;
    return nullptr;
}

// The type must match exactly: a value added as int cannot be read as long. On either error the
// caller's variable keeps what it held, so it can be preset with a default.
template <class T>
int RvCab::getValue(const wxString& key, T& value) const
{
    const Value* stored = find(key);
    if (!stored)
        return Rv::eKeyNotPresent;
    const T* typed = std::get_if<T>(stored);
    if (!typed)
        return Rv::eValueStoredIsOfDifferentType;
    value = *typed;
    return Rv::eNoError;
}

int RvCab::get(const wxString& key, wxString& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, int& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, long& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, double& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, wxColour& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, wxFont& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, wxPen& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, wxBrush& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, bool& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, short& value) const
{
    return getValue(key, value);
}
int RvCab::get(const wxString& key, RvObjectSmartPtr<RvCab>& value) const
{
    // Copies the smart pointer, not the bag: changes made through the result show in this bag as
    // well.
    return getValue(key, value);
}

int RvCab::getType(const wxString& key) const
{
    const Value* stored = find(key);
    // No stored index is negative, so -1 can only mean an absent key.
    return stored ? static_cast<int>(stored->index()) : -1;
}

// Keys come back in normalized form: one added as "Line color" is listed as "LINECOLOR".
std::vector<wxString> RvCab::getKeys() const
{
    std::vector<wxString> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values)
        keys.push_back(m_keys.lookup(entry.first));
    return keys;
}

// Expects the current path to be the key's own group, with the type written by the caller; only
// the "value" part is added here.
void RvCab::saveValue(wxConfigBase& config, const Value& value) const
{
    switch (value.index()) {
    case eTypeString:
        config.Write(kValue, std::get<eTypeString>(value));
        break;
    case eTypeInt:
        config.Write(kValue, static_cast<long>(std::get<eTypeInt>(value)));
        break;
    case eTypeLong:
        config.Write(kValue, std::get<eTypeLong>(value));
        break;
    case eTypeDouble:
        writeConfigDouble(config, kValue, std::get<eTypeDouble>(value));
        break;
    case eTypeColour:
        config.Write(kValue, colorToConfigText(std::get<eTypeColour>(value)));
        break;
    case eTypeFont:
        writeConfigFont(config, kValue, std::get<eTypeFont>(value));
        break;
    case eTypePen:
        writeConfigPen(config, kValue, std::get<eTypePen>(value));
        break;
    case eTypeBrush:
        writeConfigBrush(config, kValue, std::get<eTypeBrush>(value));
        break;
    case eTypeBool:
        config.Write(kValue, static_cast<long>(std::get<eTypeBool>(value) ? 1 : 0));
        break;
    case eTypeShort:
        // Goes through the unsigned type, so -1 is written as 65535; load turns it back.
        config.Write(kValue, static_cast<long>(static_cast<uint16_t>(std::get<eTypeShort>(value))));
        break;
    case eTypeCab:
        // For an empty nested bag with no earlier "value" group, save writes nothing. The type
        // entry alone remains, and load makes an empty bag from it.
        if (const auto& nested = std::get<eTypeCab>(value))
            nested->save(&config, kValue);
        break;
    }
}

void RvCab::save(wxConfigBase* config, const wxString& path) const
{
    if (!config)
        return;
    // Setting a path creates its group: an empty bag with nothing to
    // replace leaves the store as it was.
    if (m_values.empty() && !path.empty() && !config->HasGroup(path))
        return;
    RvConfigPathGuard restoreOnExit(*config);
    config->SetPath(path);
    // Keys of an earlier save that this bag lacks must not come back on load.
    // Only a group named outright is cleared: never the root, the current
    // group ("") or one reached through "." or "..".
    const wxString here = config->GetPath();
    // Groups without a "type" entry were not written by a bag and are left alone.
    if (namesOwnGroup(path) && !here.empty() && here != "/")
        for (const wxString& group : childGroups(*config))
            if (config->HasEntry(group + "/" + kType) && !find(group))
                config->DeleteGroup(group);
    for (const auto& entry : m_values) {
        // Returns to the bag's own group after each key; otherwise the next relative path would
        // open inside the previous key.
        RvConfigPathGuard restoreKey(*config);
        config->SetPath(m_keys.lookup(entry.first));
        // These numbers are the stored format: renumbering the types would make existing stores
        // load as the wrong ones.
        config->Write(kType, static_cast<long>(entry.second.index()));
        saveValue(*config, entry.second);
    }
}

// Adds to what the bag already holds. Results of add are ignored, so a key already present keeps
// its value; load into an empty bag to get just the stored state. A missing group changes nothing.
void RvCab::load(wxConfigBase* config, const wxString& path)
{
    if (!config || (!path.empty() && !config->HasGroup(path)))
        return;
    RvConfigPathGuard restoreOnExit(*config);
    config->SetPath(path);
    for (const wxString& group : childGroups(*config)) {
        RvConfigPathGuard restoreKey(*config);
        config->SetPath(group);
        // Starts at a number that matches no case, so a group whose type is not read falls to the
        // default branch and is skipped.
        long type = INT_MAX;
        readConfigInt(*config, kType, type);
        long number = 0;
        switch (type) {
        case eTypeString: {
            wxString text;
            readConfigText(*config, kValue, text);
            add(group, text);
            break;
        }
        case eTypeInt:
            readConfigInt(*config, kValue, number);
            add(group, static_cast<int>(number));
            break;
        case eTypeLong:
            readConfigInt(*config, kValue, number);
            add(group, number);
            break;
        case eTypeDouble: {
            double real = 0.0;
            readConfigDouble(*config, kValue, real);
            add(group, real);
            break;
        }
        case eTypeColour:
            add(group, readConfigColor(*config, kValue, wxColour()));
            break;
        case eTypeFont:
            add(group, readConfigFont(*config, kValue, wxFont()));
            break;
        case eTypePen:
            add(group, readConfigPen(*config, kValue, wxPen()));
            break;
        case eTypeBrush:
            add(group, readConfigBrush(*config, kValue, wxBrush()));
            break;
        case eTypeBool: {
            bool flag = false;
            readConfigBool(*config, kValue, flag);
            add(group, flag);
            break;
        }
        case eTypeShort:
            readConfigInt(*config, kValue, number);
            // Keeps the low 16 bits and reads them as signed: 65535 becomes -1 again, and 5 stays
            // 5.
            add(group, static_cast<short>(static_cast<uint16_t>(number & 0xFFFF)));
            break;
        case eTypeCab: {
            RvObjectSmartPtr<RvCab> nested(new RvCab);
            // The current path is the key's group, so the relative name "value" leads to the
            // nested bag's own keys.
            nested->load(config, kValue);
            // The local smart pointer keeps the bag alive during the call; if the key is refused,
            // leaving this block releases it.
            add(group, nested.get());
            break;
        }
        default:
            break;
        }
    }
}
