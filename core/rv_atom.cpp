/*
 * Gives each distinct name a number and keeps one map per direction, so either can be found from
 * the other. One mutex guards both maps and the counter. An atom carries only the number and asks
 * the process-wide table for its text.
 */
#include "core/rv_atom.h"

unsigned int RvAtomTable::intern(const wxString& name)
{
    if (name.empty())
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_nameToId.find(name);
    if (found != m_nameToId.end())
        return found->second;
    const unsigned int id = m_nextId;
    m_idToName.emplace(id, name);
    try {
        m_nameToId.emplace(name, id);
    } catch (...) {
        m_idToName.erase(id);  // keep both maps in step
        throw;
    }
    // Advanced only when both maps hold the entry, so a failed insertion does not use up the id.
    ++m_nextId;
    return id;
}

wxString RvAtomTable::lookup(unsigned int id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_idToName.find(id);
    return found != m_idToName.end() ? found->second : wxString();
}

RvAtomTable& RvAtomTable::global()
{
    // Never destroyed: atoms made by static tables stay valid during exit.
    static RvAtomTable* table = new RvAtomTable;
    return *table;
}

RvAtom::RvAtom(const wxString& name) : m_id(RvAtomTable::global().intern(name))
{
}

RvAtom::RvAtom(const char* name) : RvAtom(name ? wxString(name) : wxString())
{
}

wxString RvAtom::string() const
{
    return m_id ? RvAtomTable::global().lookup(m_id) : wxString();
}

const RvAtom& RvAtom::nullAtom()
{
    static const RvAtom atom;
    return atom;
}
