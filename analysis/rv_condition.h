#pragma once
// Conditions: the smallest tests of a trading system. A condition compares one
// series with another series or a constant at a bar, or looks at how one
// series moved from the previous bar.
//
// Threads: evaluation runs on the GUI thread and on the idea finder's worker.
// It holds the analysis lock while it reads series, and the setters take the
// same lock, so an edit never meets an evaluation half-way.

#include "analysis/rv_series.h"
#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <map>
#include <vector>
#include <wx/string.h>

class RvCalculator;
class wxXmlNode;

class RvCondition : public RvObject {
public:
    RvCondition();
    RvCondition(const RvCondition& other) = default;
    RvCondition& operator=(const RvCondition& other);
    ~RvCondition() override;

    // The translated name, the registry key and the "Name" of the element.
    virtual RvAtom getName() const = 0;
    // A sentence over the series' display texts, or the help text while the
    // series needed are not valid.
    virtual wxString getDescription() const = 0;
    // Same class, same two identifiers (count 0).
    virtual RvCondition* clone() const = 0;
    virtual bool isSingleSeries() const = 0;
    // False whenever the bar or a series cannot be read.
    virtual bool evaluate(RvCalculator* calculator, unsigned int bar) const = 0;

    const RvSeriesId& getFirstSeries() const { return m_firstSeries; }
    const RvSeriesId& getSecondSeries() const { return m_secondSeries; }
    // eInvalidSeriesId, keeping the earlier one, for an invalid identifier; else 0.
    int setFirstSeries(const RvSeriesId& series);
    int setSecondSeries(const RvSeriesId& series);

    // The element "Condition" (made before the parent's existing children);
    // null, writing nothing, without a valid first series.
    wxXmlNode* toXml(wxXmlNode* parent) const;
    // A clone of the registered prototype named by "Name" with the series
    // read back; null for an unknown name. Count 0.
    static RvCondition* fromXml(const wxXmlNode* node);

protected:
    // The values a condition compares at bar i: A(i-1), A(i) and, for two
    // series, B(i-1), B(i). False when the bar is not evaluable (it must lie
    // after the first valid bar of every series read).
    struct Values {
        double firstPrev = 0;
        double first = 0;
        double secondPrev = 0;
        double second = 0;
    };
    bool readValues(RvCalculator* calculator, unsigned int bar, Values& values) const;

    // first + joint (+ second + tail for two series), or the help text.
    wxString describe(const wxString& helpText, const char* joint, const char* tail) const;

private:
    static int setSeries(RvSeriesId& slot, const RvSeriesId& series);

    RvSeriesId m_firstSeries;
    RvSeriesId m_secondSeries;
};

// The seven conditions.
#define RV_DECLARE_CONDITION(ClassName)                                    \
    class ClassName : public RvCondition {                                 \
    public:                                                                \
        RvAtom getName() const override;                                   \
        wxString getDescription() const override;                          \
        RvCondition* clone() const override { return new ClassName(*this); } \
        bool isSingleSeries() const override;                              \
        bool evaluate(RvCalculator* calculator, unsigned int bar) const override; \
    };

RV_DECLARE_CONDITION(RvAbove)
RV_DECLARE_CONDITION(RvBelow)
RV_DECLARE_CONDITION(RvCrossOverUp)
RV_DECLARE_CONDITION(RvCrossOverDown)
RV_DECLARE_CONDITION(RvEqual)
RV_DECLARE_CONDITION(RvMovesUp)
RV_DECLARE_CONDITION(RvMovesDown)

#undef RV_DECLARE_CONDITION

// The prototypes of the conditions by name. Built on first use (from any
// thread); the application destroys it at exit.
class RvConditionRegistry {
public:
    static RvConditionRegistry* instance();
    static void destroy();

    // In ascending atom order (for names first interned here, the order of
    // registration).
    std::vector<RvAtom> getNames() const;
    // The prototype, or null; callers clone it.
    RvCondition* getPrototype(RvAtom name) const;

private:
    RvConditionRegistry();
    void add(RvCondition* prototype);

    std::map<RvAtom, RvObjectSmartPtr<RvCondition>> m_prototypes;
};
