/*
 * Converts colours, fonts, pens, brushes and single typed values to and from text entries in a
 * wxConfigBase store. Composite values are spread over sub-entries of their key, such as key/size
 * or key/color, and are read back all or nothing: one missing or mistyped part yields the caller's
 * default. The readers all end in readConfigText, which checks that an entry exists and returns
 * its raw text; the numeric and boolean readers then parse that text. Writing an invalid font, pen
 * or brush deletes what its key held.
 */
#include "core/rv_config_store.h"

#include <charconv>
#include <climits>

namespace {

// Encodings from 90 up are not real font encodings; -1 is the system one.
constexpr long kFirstBadFontEncoding = 90;

// A key can name a group (a font's parts) or a single entry, so both are tried. Passing false to
// DeleteEntry keeps the enclosing group even when this was its last entry.
void removeKey(wxConfigBase& config, const wxString& key)
{
    if (config.HasGroup(key))
        config.DeleteGroup(key);
    if (config.HasEntry(key))
        config.DeleteEntry(key, false);
}

// Values the toolkit accepts for a font without asserting; anything else in
// the store is treated like a mistyped entry.
bool usableFontFields(long size, long family, long style, long weight, long encoding)
{
    // These limits must hold before the fields are cast to int and to the toolkit's enums.
    // Encoding -1 passes and 90 does not; size 1000 passes and 0 does not.
    return size > 0 && size <= 1000 && family >= wxFONTFAMILY_DEFAULT && family < wxFONTFAMILY_MAX &&
           style >= wxFONTSTYLE_NORMAL && style < wxFONTSTYLE_MAX && weight > 0 && weight <= wxFONTWEIGHT_MAX &&
           encoding >= wxFONTENCODING_SYSTEM && encoding < kFirstBadFontEncoding;
}

}  // namespace

wxString colorToConfigText(const wxColour& colour)
{
    if (!colour.IsOk())
        return wxString();
    // Some names parse back to another colour ("green" is CSS green, not
    // (0, 255, 0)); those colours are stored in the CSS form instead. Names
    // need the toolkit's colour database, which only a GUI program has.
    if (wxTheColourDatabase) {
        const wxString named = colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
        if (wxColour(named) == colour)
            return named;
    }
    return colour.GetAsString(wxC2S_CSS_SYNTAX);
}

bool readConfigText(wxConfigBase& config, const wxString& key, wxString& value)
{
    // The existence test separates an absent entry (false) from one that is present but empty
    // (true with empty text).
    if (!config.HasEntry(key))
        return false;
    // Stored text comes back verbatim: a "$NAME" in it is data, not a variable.
    const bool expanding = config.IsExpandingEnvVars();
    config.SetExpandEnvVars(false);
    const bool ok = config.Read(key, &value);
    // Expansion is a setting of the whole store, so it is put back before returning, whether or
    // not the read succeeded.
    config.SetExpandEnvVars(expanding);
    return ok;
}

namespace {

// A number stored as text, read in the C locale by `parse`.
template <class T, class Parse>
bool readConfigNumber(wxConfigBase& config, const wxString& key, T& value, Parse parse)
{
    wxString text;
    if (!readConfigText(config, key, text))
        return false;
    // Parsing goes into a local because a failed conversion may still write to its target, and the
    // caller's value must stay untouched on failure.
    T parsed = 0;
    // The whole trimmed text has to be a number: " 12 " reads as 12, while "12x" and an empty
    // entry fail.
    if (!parse(text.Trim(true).Trim(false), &parsed))
        return false;
    value = parsed;
    return true;
}

}  // namespace

bool readConfigInt(wxConfigBase& config, const wxString& key, long& value)
{
    return readConfigNumber(config, key, value,
                            [](const wxString& text, long* number) { return text.ToCLong(number); });
}

bool readConfigDouble(wxConfigBase& config, const wxString& key, double& value)
{
    return readConfigNumber(config, key, value,
                            [](const wxString& text, double* number) { return text.ToCDouble(number); });
}

bool readConfigBool(wxConfigBase& config, const wxString& key, bool& value)
{
    long number = 0;
    // Numbers are tried first, so "0" is false and "2" is true. Other text falls through to the
    // words, matched without regard to case: "TRUE" is accepted, "yes" is not.
    if (readConfigInt(config, key, number)) {
        value = number != 0;
        return true;
    }
    wxString text;
    if (!readConfigText(config, key, text))
        return false;
    text.Trim(true).Trim(false);
    if (text.IsSameAs("true", false)) {
        value = true;
        return true;
    }
    if (text.IsSameAs("false", false)) {
        value = false;
        return true;
    }
    return false;
}

void writeConfigDouble(wxConfigBase& config, const wxString& key, double value)
{
    // std::to_chars never follows a locale (FromCDouble writes a decimal comma
    // when the C library's locale was set behind the toolkit's back).
    char buffer[64];
    // The shortest text that reads back as the same double is produced, so 0.1 is stored as "0.1".
    // That always fits in 64 characters. No terminator is written, hence the explicit length
    // below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    config.Write(key, wxString(buffer, result.ptr - buffer));
}

wxColour readConfigColor(wxConfigBase& config, const wxString& key, const wxColour& defaultColour)
{
    wxString text;
    // The default stands in only for an absent entry. An entry that exists but is empty yields an
    // invalid colour, which is how colorToConfigText stores one.
    if (!readConfigText(config, key, text))
        text = colorToConfigText(defaultColour);
    if (text.empty())
        return wxColour();
    return wxColour(text);
}

wxFont readConfigFont(wxConfigBase& config, const wxString& key, const wxFont& defaultFont)
{
    long size = 0, family = 0, style = 0, weight = 0, encoding = 0;
    bool underlined = false;
    wxString face;
    // All seven parts must be present and parse, since a stored font is never completed with parts
    // of the default.
    if (!readConfigInt(config, key + "/size", size) || !readConfigInt(config, key + "/family", family) ||
        !readConfigInt(config, key + "/style", style) || !readConfigInt(config, key + "/weight", weight) ||
        !readConfigBool(config, key + "/underlined", underlined) || !readConfigText(config, key + "/face", face) ||
        !readConfigInt(config, key + "/encoding", encoding))
        return defaultFont;
    if (!usableFontFields(size, family, style, weight, encoding))
        return defaultFont;
    wxFont font(static_cast<int>(size), static_cast<wxFontFamily>(family), static_cast<wxFontStyle>(style),
                static_cast<wxFontWeight>(weight), underlined, face, static_cast<wxFontEncoding>(encoding));
    return font.IsOk() ? font : defaultFont;
}

void writeConfigFont(wxConfigBase& config, const wxString& key, const wxFont& font)
{
    if (!font.IsOk()) {
        removeKey(config, key);
        return;
    }
    config.Write(key + "/size", static_cast<long>(font.GetPointSize()));
    config.Write(key + "/family", static_cast<long>(font.GetFamily()));
    config.Write(key + "/style", static_cast<long>(font.GetStyle()));
    config.Write(key + "/weight", static_cast<long>(font.GetWeight()));
    // Stored as 0 or 1, which readConfigBool takes through its integer branch.
    config.Write(key + "/underlined", static_cast<long>(font.GetUnderlined() ? 1 : 0));
    config.Write(key + "/face", font.GetFaceName());
    config.Write(key + "/encoding", static_cast<long>(font.GetEncoding()));
}

wxPen readConfigPen(wxConfigBase& config, const wxString& key, const wxPen& defaultPen)
{
    wxString colourText;
    long width = 0, style = 0;
    // The colour text is read here only to prove that the entry exists; readConfigColor reads it
    // again below, so its black default does not come into play.
    if (!readConfigText(config, key + "/color", colourText) || !readConfigInt(config, key + "/width", width) ||
        !readConfigInt(config, key + "/style", style))
        return defaultPen;
    // A negative width is no pen width (the border pen's width is a margin).
    if (width < 0 || width > INT_MAX)
        return defaultPen;
    return wxPen(readConfigColor(config, key + "/color", *wxBLACK), static_cast<int>(width),
                 static_cast<wxPenStyle>(style));
}

void writeConfigPen(wxConfigBase& config, const wxString& key, const wxPen& pen)
{
    // Deleting the whole group leaves no old colour, width or style behind for a later read to
    // pick up.
    if (!pen.IsOk()) {
        removeKey(config, key);
        return;
    }
    config.Write(key + "/color", colorToConfigText(pen.GetColour()));
    config.Write(key + "/width", static_cast<long>(pen.GetWidth()));
    config.Write(key + "/style", static_cast<long>(pen.GetStyle()));
}

wxBrush readConfigBrush(wxConfigBase& config, const wxString& key, const wxBrush& defaultBrush)
{
    wxString colourText;
    long style = 0;
    if (!readConfigText(config, key + "/color", colourText) || !readConfigInt(config, key + "/style", style))
        return defaultBrush;
    // An invalid brush has no colour to ask for, so an invalid colour is passed on instead.
    const wxColour fallback = defaultBrush.IsOk() ? defaultBrush.GetColour() : wxColour();
    return wxBrush(readConfigColor(config, key + "/color", fallback), static_cast<wxBrushStyle>(style));
}

void writeConfigBrush(wxConfigBase& config, const wxString& key, const wxBrush& brush)
{
    if (!brush.IsOk()) {
        removeKey(config, key);
        return;
    }
    config.Write(key + "/color", colorToConfigText(brush.GetColour()));
    config.Write(key + "/style", static_cast<long>(brush.GetStyle()));
}
