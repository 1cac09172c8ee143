#pragma once
// Series identifiers (what data a consumer wants: a price field, an indicator
// output or a constant) and series views (a computed series, not owned).

#include "core/rv_object.h"

#include <wx/string.h>

class RvIndicator;
class wxXmlNode;

class RvSeriesId {
public:
    enum Type : unsigned int {
        eOpen = 0x100,
        eHigh = 0x200,
        eLow = 0x400,
        eClose = 0x800,
        eVolume = 0x1000,
        eOpenInterest = 0x2000,
        eIndicatorOutput = 0x4000,
        eConstant = 0x8000,
    };

    // The null identifier: type 0x4000 without indicator (not valid).
    RvSeriesId();
    // An indicator output; without indicator, or with an index beyond its
    // outputs, the identifier has no indicator and output index -1.
    RvSeriesId(RvIndicator* indicator, unsigned int outputIndex);
    RvSeriesId(const RvSeriesId& other);
    RvSeriesId& operator=(const RvSeriesId& other);
    ~RvSeriesId();

    // A price field (or any type other than 0x4000 and 0x8000).
    static RvSeriesId priceField(unsigned int type);
    static RvSeriesId constant(double value);

    static const RvSeriesId& nullId();

    // Exactly one bit set, and: a price field, a constant, or an indicator
    // output within the indicator's outputs.
    bool isValid() const;
    bool operator!=(const RvSeriesId& other) const;
    bool operator==(const RvSeriesId& other) const { return !(*this != other); }
    // Whether the named indicator is the given one or is fed by it, directly
    // or through its bound inputs.
    bool dependsOn(const RvIndicator* indicator) const;

    bool getDisplayText(wxString& text) const;
    static bool getPriceFieldName(wxString& text, unsigned int type);

    // The element "SeriesId" (made before the parent's existing children).
    wxXmlNode* toXml(wxXmlNode* parent) const;
    static RvSeriesId fromXml(const wxXmlNode* node);

    unsigned int type = eIndicatorOutput;
    RvObjectSmartPtr<RvIndicator> indicator;
    int outputIndex = -1;
    double value = 0;
};

// A view of one series: the value of bar i is data[i - offset]; usable when
// data is set and end >= begin. The buffer belongs to whoever made the view.
struct RvSeries {
    int begin = -1;
    int end = 0;
    int offset = 0;
    double* data = nullptr;

    double* valueAt(int bar) const { return data + (bar - offset); }
    double* origin() const { return data ? data - offset : nullptr; }
    bool isValid() const { return data != nullptr && end >= begin; }
};
