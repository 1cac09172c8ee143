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

// The comparison a condition makes on the values it reads; eOther for a
// condition that only answers through RvCondition::evaluate.
enum class RvConditionTest { eOther, eAbove, eBelow, eCrossOverUp, eCrossOverDown, eEqual, eMovesUp, eMovesDown };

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
    virtual RvConditionTest test() const { return RvConditionTest::eOther; }
    // False whenever the bar or a series cannot be read. The seven conditions
    // compare the values they read by their test().
    virtual bool evaluate(RvCalculator* calculator, unsigned int bar) const;

    // The values a condition compares at bar i: A(i-1), A(i) and, for two
    // series, B(i-1), B(i).
    struct Values {
        double firstPrev = 0;
        double first = 0;
        double secondPrev = 0;
        double second = 0;
    };
    // Any comparison with a NaN is false; eOther never holds.
    static bool holds(RvConditionTest test, const Values& v)
    {
        switch (test) {
        case RvConditionTest::eAbove:
            return v.first > v.second;
        case RvConditionTest::eBelow:
            return v.first < v.second;
        case RvConditionTest::eCrossOverUp:
            return !(v.firstPrev > v.secondPrev) && v.first > v.second;
        case RvConditionTest::eCrossOverDown:
            return !(v.firstPrev < v.secondPrev) && v.first < v.second;
        case RvConditionTest::eEqual:
            return v.first == v.second;
        case RvConditionTest::eMovesUp:
            return v.firstPrev < v.first;
        case RvConditionTest::eMovesDown:
            return v.firstPrev > v.first;
        case RvConditionTest::eOther:
            break;
        }
        return false;
    }

    // The condition with its series looked up once, for a walk over the bars
    // of one calculator: the values are read from plain arrays. The arrays
    // are views of the calculator's cache, valid while the analysis section
    // in which the condition was resolved lasts; the condition must not
    // change meanwhile (its setters take the lock).
    struct Resolved {
        RvConditionTest test = RvConditionTest::eOther;
        const RvCondition* condition = nullptr;  // asked at every bar when the test is eOther
        const double* first = nullptr;           // by bar
        const double* second = nullptr;          // by bar; null: the constant
        double constant = 0;
        // The evaluable bars: after the first valid bar of every series read
        // and not after the last; none when from > till.
        long long from = 1;
        long long till = 0;

        // As RvCondition::evaluate at the bar.
        bool evaluate(RvCalculator* calculator, unsigned int bar) const
        {
            if (test == RvConditionTest::eOther)
                return condition->evaluate(calculator, bar);
            const long long i = bar;
            if (i < from || i > till)
                return false;
            const Values values{first[i - 1], first[i], second ? second[i - 1] : constant,
                                second ? second[i] : constant};
            return holds(test, values);
        }
    };
    // Inside the caller's analysis section.
    Resolved resolve(RvCalculator* calculator) const;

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
    // False when the bar is not evaluable (it must lie after the first valid
    // bar of every series read).
    bool readValues(RvCalculator* calculator, unsigned int bar, Values& values) const;

    // first + joint (+ second + tail for two series), or the help text.
    wxString describe(const wxString& helpText, const char* joint, const char* tail) const;

private:
    static int setSeries(RvSeriesId& slot, const RvSeriesId& series);

    RvSeriesId m_firstSeries;
    RvSeriesId m_secondSeries;
};

// The seven conditions.
#define RV_DECLARE_CONDITION(ClassName)                                      \
    class ClassName : public RvCondition {                                   \
    public:                                                                  \
        RvAtom getName() const override;                                     \
        wxString getDescription() const override;                            \
        RvCondition* clone() const override { return new ClassName(*this); } \
        bool isSingleSeries() const override;                                \
        RvConditionTest test() const override;                               \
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
