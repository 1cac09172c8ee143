#pragma once
// Colour schemes: the colour of each bar a drawable draws, either one colour
// or the result of comparing two series at the bar. Schemes are cloned from
// the prototypes of RvColorSchemeRegistry by name.

#include "analysis/rv_series.h"
#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <functional>
#include <map>
#include <vector>
#include <wx/colour.h>
#include <wx/string.h>

class RvCalculator;
class RvIndicator;
class wxXmlNode;

// One data parameter of a drawable or colour scheme. `type` is one series
// type bit: a price field (bound implicitly), 0x4000 (bound to a series) or
// 0x8000 (bound to a constant, never resolved).
struct RvDataInfo {
    RvAtom name;
    wxString text;
    unsigned int type = 0;
};

// One named colour of a scheme.
struct RvColorInfo {
    RvAtom name;
    wxString text;
    wxColour color;
};

typedef std::map<RvAtom, RvSeriesId> RvSeriesIdMap;
typedef std::map<RvAtom, RvSeries> RvSeriesMap;

// Resolution shared by drawables and schemes: walks `params` in order and
// passes each resolved series to `store`. An unusable binding gets the
// closing prices, once per pass; a second one ends the pass with 0. The
// first calculator error is returned. Callers hold an RvAnalysisGuard.
int rvResolveDataParams(const RvCalculator* calculator, const std::vector<RvDataInfo>& params,
                        const RvSeriesIdMap& bindings,
                        const std::function<void(const RvAtom&, const RvSeries&)>& store);

// Reads the bindings stored below `paramsNode` ("Params" or "DataParams"):
// "Value" real -> constant; integer -> output index of `owner` (invalid
// binding when out of reach). Unparsable children are skipped.
void rvReadDataParams(const wxXmlNode* paramsNode, const RvIndicator* owner, RvSeriesIdMap& bindings);

// What drawables and colour schemes share: a type name, a display text and
// data parameters, with the parameters' series identifiers bound by name
// and, once resolved, their series.
class RvDataParamBindings {
public:
    // Type name: registry key (a drawable's is also its XML element name).
    virtual RvAtom getName() const = 0;
    virtual const wxString& getDisplayText() const = 0;
    virtual const std::vector<RvDataInfo>& getParamInfos() const = 0;

    // Any name is accepted; 0.
    int setSeries(const RvAtom& name, const RvSeriesId& id);
    // The binding, or the null identifier.
    const RvSeriesId& getSeries(const RvAtom& name) const;
    // All bindings (the owner counts those that hold it).
    const RvSeriesIdMap& getSeriesIds() const { return m_seriesIds; }

protected:
    // The element `name` below `parent` with a child for each parameter that
    // is bound: "Value" holds a constant or an output index of `owner`; other
    // bindings are left out, or with `bareUnstored` written as a child without
    // value. Nothing without parameters.
    void writeDataParams(wxXmlNode* parent, const char* name, const RvIndicator* owner, bool bareUnstored) const;

    RvDataParamBindings() = default;
    // Copies the bindings; nothing is resolved in the copy.
    RvDataParamBindings(const RvDataParamBindings& other) : m_seriesIds(other.m_seriesIds) {}
    // Copies the bindings and the resolved series.
    RvDataParamBindings& operator=(const RvDataParamBindings&) = default;
    virtual ~RvDataParamBindings() = default;

    // The resolved series of a parameter, or null.
    const RvSeries* dataSeries(const RvAtom& name) const;

    RvSeriesIdMap m_seriesIds;
    RvSeriesMap m_dataSeries;
};

class RvColorScheme : public RvObject, public RvDataParamBindings {
public:
    ~RvColorScheme() override;

    virtual RvColorScheme* clone() const = 0;
    virtual bool isUniform() const { return false; }
    virtual const std::vector<RvColorInfo>& getColorInfos() const = 0;
    virtual wxXmlNode* toXml(const RvIndicator* owner, wxXmlNode* parent) const;
    virtual int fromXml(const RvIndicator* owner, const wxXmlNode* node);
    // eInvalidInput for a name the scheme does not have.
    virtual int setColor(const RvAtom& name, const wxColour& colour);
    virtual int getColor(const RvAtom& name, wxColour& colour) const;
    virtual const wxColour& getBarColor(unsigned int bar) const = 0;
    // Resolves the data parameters on the calculator (under the caller's
    // RvAnalysisGuard).
    virtual int setup(const RvCalculator* calculator);

    // A clone of the registered prototype named by "Name", read from the
    // element; null for an unknown or missing name. Count 0.
    static RvColorScheme* createFromXml(const wxXmlNode* node, const RvIndicator* owner);

protected:
    RvColorScheme() = default;
    // Copies the bindings; nothing is resolved in the copy.
    RvColorScheme(const RvColorScheme& other);
    RvColorScheme& operator=(const RvColorScheme&) = delete;

    std::vector<RvColorInfo>& colors() { return m_colors; }
    const std::vector<RvColorInfo>& colors() const { return m_colors; }

    std::vector<RvColorInfo> m_colors;
};

// A scheme whose name, display text, data parameters and colours are set
// when it is made.
class RvDescribedColorScheme : public RvColorScheme {
public:
    RvAtom getName() const override { return m_name; }
    const wxString& getDisplayText() const override { return m_displayText; }
    const std::vector<RvDataInfo>& getParamInfos() const override { return m_params; }
    const std::vector<RvColorInfo>& getColorInfos() const override { return m_colors; }

protected:
    RvDescribedColorScheme(const RvAtom& name, const wxString& displayText, std::vector<RvDataInfo> params,
                           std::vector<RvColorInfo> colors);
    RvDescribedColorScheme(const RvDescribedColorScheme& other) = default;

private:
    RvAtom m_name;
    wxString m_displayText;
    std::vector<RvDataInfo> m_params;
};

// Every bar in one colour (COLOR).
class RvUniColorScheme : public RvDescribedColorScheme {
public:
    explicit RvUniColorScheme(const wxColour& colour);
    RvColorScheme* clone() const override { return new RvUniColorScheme(*this); }
    bool isUniform() const override { return true; }
    const wxColour& getBarColor(unsigned int bar) const override;
    int setup(const RvCalculator* calculator) override;
};

// Shared part of the schemes that compare two series at each bar: ASC_COLOR
// when the close lies strictly above the compared series (the first data
// parameter), else DSC_COLOR.
class RvCompareColorScheme : public RvDescribedColorScheme {
public:
    // Bars outside either series (or before a successful setup) get DSC_COLOR.
    const wxColour& getBarColor(unsigned int bar) const override;
    int setup(const RvCalculator* calculator) override;

protected:
    RvCompareColorScheme(const RvAtom& name, const wxString& displayText, std::vector<RvDataInfo> params,
                         const wxString& ascText, const wxColour& asc, const wxString& dscText, const wxColour& dsc);
    // Nothing is resolved in the copy.
    RvCompareColorScheme(const RvCompareColorScheme& other);

private:
    RvSeries m_compared;
    RvSeries m_close;
};

class RvPriceColorScheme : public RvCompareColorScheme {
public:
    RvPriceColorScheme(const wxColour& higherClose, const wxColour& lowerClose);
    RvColorScheme* clone() const override { return new RvPriceColorScheme(*this); }
};

class RvSarColorScheme : public RvCompareColorScheme {
public:
    RvSarColorScheme();
    RvColorScheme* clone() const override { return new RvSarColorScheme(*this); }
};

// The prototypes of the schemes by name, made on first use, never destroyed.
class RvColorSchemeRegistry {
public:
    static RvColorSchemeRegistry* instance();

    // Null for an unknown name. Callers clone it and never change it.
    RvColorScheme* getPrototype(const RvAtom& name) const;
    // Names in the order of their atom identifiers.
    std::vector<RvAtom> getNames() const;

private:
    RvColorSchemeRegistry();
    void add(RvColorScheme* prototype);

    std::map<RvAtom, RvObjectSmartPtr<RvColorScheme>> m_prototypes;
};
