#pragma once
// Colours, fonts, pens and brushes kept in the settings store, and typed
// reading of single entries. Keys are paths relative to the store's current
// group. A typed entry counts only when it exists and parses as that type;
// numbers are written and read in the C locale.

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/confbase.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

// Remembers the store's current path and puts it back when it goes out of
// scope, so that every reader or writer of a group leaves the path as found.
class RvConfigPathGuard {
public:
    explicit RvConfigPathGuard(wxConfigBase& config) : m_config(config), m_path(config.GetPath()) {}
    ~RvConfigPathGuard() { m_config.SetPath(m_path); }
    RvConfigPathGuard(const RvConfigPathGuard&) = delete;
    RvConfigPathGuard& operator=(const RvConfigPathGuard&) = delete;

private:
    wxConfigBase& m_config;
    wxString m_path;
};

// Text of a colour as stored in settings and files: its name when it has
// one that reads back as the same colour, else rgb(r, g, b); empty for an
// invalid colour.
wxString colorToConfigText(const wxColour& colour);

// Typed entry readers: true and the value only when the entry exists and
// parses as the type; `value` is untouched otherwise.
bool readConfigInt(wxConfigBase& config, const wxString& key, long& value);
bool readConfigDouble(wxConfigBase& config, const wxString& key, double& value);
// An integer entry (non-zero is true) or the text true/false.
bool readConfigBool(wxConfigBase& config, const wxString& key, bool& value);
bool readConfigText(wxConfigBase& config, const wxString& key, wxString& value);

// Writes a double in the C locale.
void writeConfigDouble(wxConfigBase& config, const wxString& key, double value);

wxColour readConfigColor(wxConfigBase& config, const wxString& key, const wxColour& defaultColour);

wxFont readConfigFont(wxConfigBase& config, const wxString& key, const wxFont& defaultFont);
// An invalid font removes the key's entries, so that readers fall back.
void writeConfigFont(wxConfigBase& config, const wxString& key, const wxFont& font);

wxPen readConfigPen(wxConfigBase& config, const wxString& key, const wxPen& defaultPen);
// An invalid pen removes the key's entries, so that readers fall back.
void writeConfigPen(wxConfigBase& config, const wxString& key, const wxPen& pen);

wxBrush readConfigBrush(wxConfigBase& config, const wxString& key, const wxBrush& defaultBrush);
// An invalid brush removes the key's entries, so that readers fall back.
void writeConfigBrush(wxConfigBase& config, const wxString& key, const wxBrush& brush);

// Pointer forms for callers that hold the store by pointer.
inline wxColour readConfigColor(wxConfigBase* config, const wxString& key, const wxColour& d)
{
    return readConfigColor(*config, key, d);
}
inline wxFont readConfigFont(wxConfigBase* config, const wxString& key, const wxFont& d)
{
    return readConfigFont(*config, key, d);
}
inline void writeConfigFont(wxConfigBase* config, const wxString& key, const wxFont& f)
{
    writeConfigFont(*config, key, f);
}
inline wxPen readConfigPen(wxConfigBase* config, const wxString& key, const wxPen& d)
{
    return readConfigPen(*config, key, d);
}
inline void writeConfigPen(wxConfigBase* config, const wxString& key, const wxPen& p)
{
    writeConfigPen(*config, key, p);
}
inline wxBrush readConfigBrush(wxConfigBase* config, const wxString& key, const wxBrush& d)
{
    return readConfigBrush(*config, key, d);
}
inline void writeConfigBrush(wxConfigBase* config, const wxString& key, const wxBrush& b)
{
    writeConfigBrush(*config, key, b);
}
