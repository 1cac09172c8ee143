/*
 * Supplies drawable tests with prices that can be worked out by hand, a drawable that paints
 * nothing, and small XML readers. A test either gives the security to a calculator and runs the
 * drawable's setup, or feeds series straight in through the setter made public here. High and low
 * are derived from open and close, so expected values follow from the two lists alone. Nodes
 * returned by the XML readers belong to their document, which must outlive them.
 */
#pragma once
// Shared pieces of the drawable tests: a security whose prices the test sets
// bar by bar and a drawable with a chosen parameter list (the indicator with
// outputs that computes nothing is in stub_indicator.h).

#include "analysis/rv_calculator.h"
#include "analysis/rv_drawable.h"
#include "core/rv_database.h"
#include "read_only_security.h"
#include "core/rv_error.h"
#include "analysis/rv_indicator.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"
#include "stub_indicator.h"

#include <algorithm>
#include <vector>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace qtest {

class PricedSecurity : public qtest::ReadOnlySecurity {
public:
    // Both lists must have the same length: the history is sized from close, and open is read at
    // the same indexes.
    PricedSecurity(unsigned int id, std::vector<double> open, std::vector<double> close)
        : ReadOnlySecurity(id, "PRICED", "Priced"),
          m_open(std::move(open)),
          m_close(std::move(close))
    {
    }
    // The requested period and time range are ignored, so the full daily list comes back whatever
    // is asked. Each call builds a new history and the security keeps no pointer to it.
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
        history->resize(static_cast<unsigned int>(m_close.size()));
        for (size_t i = 0; i < m_close.size(); ++i) {
            // Bar i falls on day i + 1 of one month, which keeps timestamps ascending and gives
            // real dates for up to 31 bars.
            history->timestamp()[i] = RvUtils::makeTimestamp(2021, 3, static_cast<int>(i) + 1, 0, 0, 0);
            history->open()[i] = m_open[i];
            history->close()[i] = m_close[i];
            // Open 12 and close 11 give high 13 and low 10, so the close lies strictly between low
            // and high.
            history->high()[i] = std::max(m_open[i], m_close[i]) + 1;
            history->low()[i] = std::min(m_open[i], m_close[i]) - 1;
            history->volume()[i] = 100;
        }
        return history;
    }

private:
    std::vector<double> m_open;
    std::vector<double> m_close;
};

class TestDrawable : public RvDrawable {
public:
    TestDrawable(const char* name, std::vector<RvDataInfo> params) : m_name(name), m_params(std::move(params)) {}
    // Copy construction decides what a clone carries: the name and parameter list from here, and
    // whatever the base class chooses to copy.
    RvDrawable* clone() const override { return new TestDrawable(*this); }
    RvAtom getName() const override { return m_name; }
    const wxString& getDisplayText() const override { return m_text; }
    const std::vector<RvDataInfo>& getParamInfos() const override { return m_params; }
    int display(wxDC&, unsigned int, unsigned int, const RvScale&, const RvScale&) const override { return 0; }

    using RvDrawable::operator=;
    using RvDrawable::setDataSeries;

private:
    RvAtom m_name;
    wxString m_text = "Test";
    std::vector<RvDataInfo> m_params;
};

// Parses one element from text; the document keeps it alive.
inline const wxXmlNode* parseRoot(wxXmlDocument& doc, const wxString& text)
{
    wxStringInputStream in(text);
    // Text that does not parse gives null instead of a partly built tree.
    return doc.Load(in) ? doc.GetRoot() : nullptr;
}

}  // namespace qtest

namespace qtest {

inline const wxXmlNode* findChild(const wxXmlNode* parent, const wxString& name)
{
    // Looks at direct children and returns the first match, comparing case-sensitively. A null
    // parent counts as having no children, so lookups can be chained.
    for (const wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child; child = child->GetNext())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

// Names come in document order with duplicates kept, so a test can check order as well as
// presence. A null parent gives an empty list.
inline std::vector<wxString> childNames(const wxXmlNode* parent)
{
    std::vector<wxString> names;
    for (const wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child; child = child->GetNext())
        names.push_back(child->GetName());
    return names;
}

}  // namespace qtest
