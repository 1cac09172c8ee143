#pragma once
// The condition editor: a first series, a condition operator and, for the
// operators that compare, a second series or a fixed value. Kept by the
// trading-system editor for all its Adds and Modifies.

#include "analysis/rv_condition.h"
#include "analysis/rv_indicator.h"
#include "analysis/rv_trading_system.h"
#include "core/rv_object.h"
#include "dialogs/forms/fb_trading_forms.h"
#include "ui/rv_form.h"

#include <cstdint>
#include <vector>

// The client value of a series choice item. The low 16 bits give the kind;
// an indicator output carries the listed indicator's index in bits 16-23
// and its output's index in bits 24-31. Shifts are on unsigned values, so
// an index of 128 and above stays defined.
namespace RvSeriesChoiceCode {

constexpr std::uint32_t kKindMask = 0xFFFFu;
constexpr std::uint32_t kIndicatorOutput = 0x4000u;
constexpr std::uint32_t kFixedValue = 0x8000u;
constexpr std::uint32_t kOtherFixedValue = 0u;
constexpr std::uint32_t kAddIndicator = 0x10000u;
// Listed indicators and outputs an item can address.
constexpr unsigned int kMaxIndex = 255;

constexpr std::uint32_t indicatorOutput(unsigned int indicator, unsigned int output)
{
    return kIndicatorOutput | ((std::uint32_t(indicator) & 0xFFu) << 16) | ((std::uint32_t(output) & 0xFFu) << 24);
}
constexpr std::uint32_t fixedValue(unsigned int preset)
{
    return kFixedValue | ((std::uint32_t(preset) & 0xFFFFu) << 16);
}
constexpr std::uint32_t kind(std::uint32_t code)
{
    return code & kKindMask;
}
constexpr unsigned int indicatorOf(std::uint32_t code)
{
    return (code >> 16) & 0xFFu;
}
constexpr unsigned int outputOf(std::uint32_t code)
{
    return code >> 24;
}

}  // namespace RvSeriesChoiceCode

class DlgConditionEditor : public FBDlgConditionEditor {
public:
    // The system's conditions give the indicators listed at the start.
    DlgConditionEditor(wxWindow* parent, RvTradingSystem* system);

    // Prepares a run; null keeps what the previous run left.
    void setCondition(RvCondition* condition);
    // After OK: the new condition (the one handed in is never changed).
    RvObjectSmartPtr<RvCondition> getCondition() const { return m_condition; }

    // The checks of OK and, when they pass, the condition built.
    bool confirm();

    wxChoice* firstChoice() const { return m_first; }
    wxChoice* operatorChoice() const { return m_operator; }
    wxChoice* secondChoice() const { return m_second; }
    size_t indicatorCount() const { return m_indicators.size(); }
    // The item of a series id in a choice; -1 when none (a constant is added).
    int findSeriesItem(wxChoice* choice, const RvSeriesId& id);
    int findOrAddFixedValue(double value);
    RvSeriesId seriesFromItem(wxChoice* choice, int item) const;
    // What the series choices do on a selection (the event handlers' bodies).
    void firstSeriesSelected();
    void secondSeriesSelected();
    void operatorSelected();

protected:
    void onFirstSeriesSelected(wxCommandEvent& event);
    void onOperatorSelected(wxCommandEvent& event);
    void onSecondSeriesSelected(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    // Index of an equal listed indicator, or of the appended one; -1 when full.
    int addIndicator(RvIndicator* indicator);
    int findIndicator(const RvIndicator* indicator) const;
    void collectIndicators(const RvSignal* signal);
    void fillSeriesChoices();
    int insertIndicatorOutputs(unsigned int indicator, wxChoice* choice);
    // A new indicator chosen by the user for a choice: selects its first output.
    void chooseIndicator(wxChoice* primary, wxChoice* other);
    static std::uint32_t code(const wxChoice* choice, int item);
    const RvCondition* selectedPrototype() const;

    RvObjectSmartPtr<RvCondition> m_condition;
    std::vector<RvObjectSmartPtr<RvIndicator>> m_indicators;
    rv::form::Handlers<DlgConditionEditor> m_handlers{this};
};
