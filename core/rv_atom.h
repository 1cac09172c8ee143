#pragma once
// Interned names: one unsigned id per distinct (case-sensitive) name, so that
// names are compared and used as map keys as integers.

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <wx/string.h>

// Name-to-id table. Ids start at 1, are handed out in first-interning order
// and are never reused; the empty name is 0. Safe to use from several threads.
class RvAtomTable {
public:
    unsigned int intern(const wxString& name);
    wxString lookup(unsigned int id) const;

    // The process-wide table behind RvAtom.
    static RvAtomTable& global();

private:
    mutable std::mutex m_mutex;
    std::map<wxString, unsigned int> m_nameToId;
    std::map<unsigned int, wxString> m_idToName;
    unsigned int m_nextId = 1;
};

class RvAtom {
public:
    RvAtom() = default;
    explicit RvAtom(unsigned int id) : m_id(id) {}
    RvAtom(const wxString& name);
    RvAtom(const char* name);

    operator wxString() const { return string(); }
    operator unsigned int() const { return m_id; }

    bool isNull() const { return m_id == 0; }
    unsigned int getId() const { return m_id; }
    wxString string() const;

    static const RvAtom& nullAtom();

    bool operator==(const RvAtom& other) const { return m_id == other.m_id; }
    bool operator!=(const RvAtom& other) const { return m_id != other.m_id; }
    bool operator<(const RvAtom& other) const { return m_id < other.m_id; }

private:
    unsigned int m_id = 0;
};

namespace std {
template <>
struct hash<RvAtom> {
    size_t operator()(const RvAtom& atom) const noexcept { return std::hash<unsigned int>()(atom.getId()); }
};
}  // namespace std
