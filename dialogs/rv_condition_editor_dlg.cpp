/*
 * Lets the user build one condition from a first series, an operator and, unless the operator
 * works on a single series, a second series. Each list item carries a 32-bit code as client data:
 * a price field, an indicator output that refers to a position in m_indicators, a fixed value, or
 * an action such as adding an indicator. The constructor gathers the system's indicators before
 * filling the choices, and confirm turns the selected codes back into series. Since codes hold
 * positions, m_indicators may only grow at its end while the dialog lives.
 */
#include "dialogs/rv_condition_editor_dlg.h"

#include "analysis/rv_series.h"
#include "dialogs/rv_system_dialogs.h"
#include "ui/rv_art_utils.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"
#include "ui/rv_input_dialog.h"
#include "dialogs/rv_indicator_selection_dlg.h"

#include <wx/crt.h>
#include <wx/msgdlg.h>

namespace code = RvSeriesChoiceCode;

namespace {

// These ids serve directly as item codes, so each must be nonzero and below code::kIndicatorOutput
// to be recognised as a price field.
const unsigned int kPriceFields[] = {RvSeriesId::eOpen, RvSeriesId::eHigh, RvSeriesId::eLow, RvSeriesId::eClose,
                                     RvSeriesId::eVolume};
// Must be whole and not negative, as each is cast to unsigned for its item code.
const int kPresets[] = {0, 5, 10, 15, 20, 25, 30, 40, 50, 70, 80, 100, 150, 200};
// Same name, same parameter values, same inputs.
const int kEqualFlags = 5;

// Packs the number into the pointer value itself; it points to nothing and must not be
// dereferenced. DlgConditionEditor::code reverses the conversion.
void* asClientData(std::uint32_t value)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
}

// The number a typed text starts with ("12abc" is 12), read as the toolkit
// reads numbers; 0 for a text that starts with none.
double leadingNumber(const wxString& text)
{
    // Kept in a named variable because the end pointer set below points into this buffer.
    const wxWCharBuffer wide = text.wc_str();
    wchar_t* end = nullptr;
    const double number = wxStrtod(wide.data(), &end);
    // The end pointer stays at the start when nothing could be read: "-3 x" gives -3, "x5" gives
    // 0.
    return end != wide.data() ? number : 0;
}

}  // namespace

DlgConditionEditor::DlgConditionEditor(wxWindow* parent, RvTradingSystem* system)
    : FBDlgConditionEditor(parent, _("Define condition for signal"), wxSize(600, 166))
{
    m_handlers.bind(m_first, wxEVT_CHOICE, &DlgConditionEditor::onFirstSeriesSelected);
    m_handlers.bind(m_operator, wxEVT_CHOICE, &DlgConditionEditor::onOperatorSelected);
    m_handlers.bind(m_second, wxEVT_CHOICE, &DlgConditionEditor::onSecondSeriesSelected);
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &DlgConditionEditor::onOk);
    rv::form::helpButton(m_helpButton, "topics/trading_systems.htm#condition_editor");
    // Without a system the lists still offer price fields, presets and the action items.
    if (system) {
        collectIndicators(system->getLongEntrySignal());
        collectIndicators(system->getLongExitSignal());
        collectIndicators(system->getShortEntrySignal());
        collectIndicators(system->getShortExitSignal());
    }
    // Has to follow the collecting above, because it lists only what m_indicators holds at this
    // point.
    fillSeriesChoices();
    RvConditionRegistry* registry = RvConditionRegistry::instance();
    for (const RvAtom& name : registry->getNames())
        m_operator->Append(name.string(), asClientData(name.getId()));
    // The operator items above carry the atom id of the condition name, which selectedPrototype
    // and setCondition use to identify them.
    m_image->SetBitmap(getArtBitmap("RvART_bulb", RvArtClient, wxDefaultSize));
    rvGrowToSizer(this);
}

// Gives 0 for an index outside the list, wxNOT_FOUND (-1) included, so callers can treat 0 as no
// series.
std::uint32_t DlgConditionEditor::code(const wxChoice* choice, int item)
{
    if (item < 0 || static_cast<unsigned int>(item) >= choice->GetCount())
        return 0;
    return static_cast<std::uint32_t>(
        reinterpret_cast<std::uintptr_t>(choice->GetClientData(static_cast<unsigned int>(item))));
}

int DlgConditionEditor::findIndicator(const RvIndicator* indicator) const
{
    for (size_t k = 0; k < m_indicators.size(); ++k)
        if (m_indicators[k]->isEqual(indicator, kEqualFlags))
            return static_cast<int>(k);
    return -1;
}

// Returns the position of an equal indicator or of the newly stored one, and -1 when full. With a
// kMaxIndex of 255, the 256th indicator gets position 255 and the next is refused.
int DlgConditionEditor::addIndicator(RvIndicator* indicator)
{
    const int found = findIndicator(indicator);
    if (found >= 0)
        return found;
    // An item holds the index in one byte.
    if (m_indicators.size() > code::kMaxIndex)
        return -1;
    m_indicators.emplace_back(indicator);
    return static_cast<int>(m_indicators.size() - 1);
}

// Indicators used in several conditions or signals end up listed once, since addIndicator looks
// for an equal one first. A null signal adds nothing.
void DlgConditionEditor::collectIndicators(const RvSignal* signal)
{
    if (!signal)
        return;
    for (unsigned int i = 0; i < signal->getNumConditions(); ++i) {
        const RvCondition* condition = signal->getConditionAt(i);
        // Looks at both series even for a single-series condition; the test below ignores an id
        // that is not an indicator output or has no indicator.
        for (const RvSeriesId* id : {&condition->getFirstSeries(), &condition->getSecondSeries()})
            if (id->type == RvSeriesId::eIndicatorOutput && id->indicator)
                addIndicator(id->indicator.get());
    }
}

// The order of the groups matters: price fields, indicator outputs, fixed values, then the
// actions. insertIndicatorOutputs and findOrAddFixedValue find their insertion points by relying
// on it.
void DlgConditionEditor::fillSeriesChoices()
{
    for (unsigned int type : kPriceFields) {
        wxString name;
        RvSeriesId::getPriceFieldName(name, type);
        m_first->Append(name, asClientData(type));
        m_second->Append(name, asClientData(type));
    }
    for (size_t k = 0; k < m_indicators.size(); ++k) {
        // Capped because the output index has the same limited range in the code as the indicator
        // index.
        const size_t outputs = std::min<size_t>(m_indicators[k]->getOutputNames().size(), code::kMaxIndex + 1);
        for (size_t j = 0; j < outputs; ++j) {
            wxString text;
            m_indicators[k]->getOutputText(static_cast<unsigned int>(j), text);
            const std::uint32_t value = code::indicatorOutput(static_cast<unsigned int>(k),
                                                              static_cast<unsigned int>(j));
            m_first->Append(text, asClientData(value));
            m_second->Append(text, asClientData(value));
        }
    }
    // Fixed values go into the second choice alone, so the first series cannot be a constant;
    // findSeriesItem follows the same rule.
    for (int preset : kPresets)
        m_second->Append(wxString::FromDouble(preset),
                         asClientData(code::fixedValue(static_cast<unsigned int>(preset))));
    m_second->Append(_("Other fixed value"), asClientData(code::kOtherFixedValue));
    m_first->Append(_("Add indicator"), asClientData(code::kAddIndicator));
    m_second->Append(_("Add indicator"), asClientData(code::kAddIndicator));
}

// Places the outputs behind the existing price and indicator items and returns the position of the
// first. With five price fields and one indicator of two outputs listed, the new ones start at
// position 7.
int DlgConditionEditor::insertIndicatorOutputs(unsigned int indicator, wxChoice* choice)
{
    unsigned int position = 0;
    while (position < choice->GetCount()) {
        const std::uint32_t value = code(choice, static_cast<int>(position));
        const std::uint32_t kind = code::kind(value);
        const bool price = kind != 0 && kind < code::kIndicatorOutput;
        // The first fixed value or action item ends the series block.
        if (!price && kind != code::kIndicatorOutput)
            break;
        ++position;
    }
    const RvIndicator* ind = m_indicators[indicator].get();
    const size_t outputs = std::min<size_t>(ind->getOutputNames().size(), code::kMaxIndex + 1);
    for (size_t j = 0; j < outputs; ++j) {
        wxString text;
        ind->getOutputText(static_cast<unsigned int>(j), text);
        // Adding j keeps the outputs in their own order; a constant position would reverse them.
        choice->Insert(text, position + static_cast<unsigned int>(j),
                       asClientData(code::indicatorOutput(indicator, static_cast<unsigned int>(j))));
    }
    return static_cast<int>(position);
}

// Reuses an item with an equal number or inserts a new one behind the last fixed value. For 20 the
// preset is returned; 7.5 is not a preset, so it gets an item ahead of "Other fixed value".
int DlgConditionEditor::findOrAddFixedValue(double value)
{
    unsigned int behind = 0;
    for (unsigned int i = 0; i < m_second->GetCount(); ++i) {
        const std::uint32_t kind = code::kind(code(m_second, static_cast<int>(i)));
        if (kind == code::kFixedValue) {
            double itemValue = 0;
            if (m_second->GetString(i).ToDouble(&itemValue) && itemValue == value)
                return static_cast<int>(i);
        }
        if ((kind != 0 && kind < code::kIndicatorOutput) || kind == code::kIndicatorOutput || kind == code::kFixedValue)
            behind = i + 1;
    }
    return m_second->Insert(wxString::FromDouble(value), behind, asClientData(code::kFixedValue));
}

// Finds the item that stands for a series, or -1. For a constant it may insert an item into
// m_second, so it is not a pure lookup.
int DlgConditionEditor::findSeriesItem(wxChoice* choice, const RvSeriesId& id)
{
    // Price fields are stored as their own code, so the id can be compared with the item directly.
    if (id.type <= 0x3FFF) {
        for (unsigned int i = 0; i < choice->GetCount(); ++i)
            if (code(choice, static_cast<int>(i)) == id.type)
                return static_cast<int>(i);
        return -1;
    }
    if (id.type == RvSeriesId::eIndicatorOutput) {
        if (!id.indicator || id.outputIndex < 0)
            return -1;
        for (unsigned int i = 0; i < choice->GetCount(); ++i) {
            const std::uint32_t value = code(choice, static_cast<int>(i));
            if (code::kind(value) != code::kIndicatorOutput ||
                code::outputOf(value) != static_cast<unsigned int>(id.outputIndex))
                continue;
            const unsigned int k = code::indicatorOf(value);
            // Compares by content, not by address: the condition may own a different object that
            // equals the one listed.
            if (k < m_indicators.size() && m_indicators[k]->isEqual(id.indicator.get(), kEqualFlags))
                return static_cast<int>(i);
        }
        return -1;
    }
    if (id.type == RvSeriesId::eConstant && choice == m_second)
        return findOrAddFixedValue(id.value);
    return -1;
}

// The reverse of findSeriesItem. Action items and an index outside the list yield the null id.
RvSeriesId DlgConditionEditor::seriesFromItem(wxChoice* choice, int item) const
{
    const std::uint32_t value = code(choice, item);
    const std::uint32_t kind = code::kind(value);
    if (kind != 0 && kind < code::kIndicatorOutput)
        return RvSeriesId::priceField(kind);
    if (kind == code::kIndicatorOutput) {
        const unsigned int k = code::indicatorOf(value);
        // The series refers to the indicator object kept in m_indicators, not to the one in the
        // condition being edited.
        if (k < m_indicators.size())
            return RvSeriesId(m_indicators[k].get(), code::outputOf(value));
    }
    if (kind == code::kFixedValue) {
        double number = 0;
        choice->GetString(static_cast<unsigned int>(item)).ToDouble(&number);
        return RvSeriesId::constant(number);
    }
    return RvSeriesId::nullId();
}

void DlgConditionEditor::setCondition(RvCondition* condition)
{
    if (!condition)
        return;
    // A series that is not listed gives -1, which equals wxNOT_FOUND and leaves the choice empty.
    m_first->SetSelection(findSeriesItem(m_first, condition->getFirstSeries()));
    const unsigned int nameId = condition->getName().getId();
    // Cleared first so that an operator name missing from the registry leaves nothing selected,
    // which confirm then refuses.
    m_operator->SetSelection(wxNOT_FOUND);
    for (unsigned int i = 0; i < m_operator->GetCount(); ++i)
        if (code(m_operator, static_cast<int>(i)) == nameId)
            m_operator->SetSelection(static_cast<int>(i));
    if (condition->isSingleSeries()) {
        m_second->SetSelection(wxNOT_FOUND);
        m_second->Disable();
    } else {
        m_second->SetSelection(findSeriesItem(m_second, condition->getSecondSeries()));
        m_second->Enable();
    }
    // Keeps the given condition until confirm replaces it with a new one; the dialog does not
    // modify the object passed in.
    m_condition = RvObjectSmartPtr<RvCondition>(condition);
}

const RvCondition* DlgConditionEditor::selectedPrototype() const
{
    const int item = m_operator->GetSelection();
    if (item == wxNOT_FOUND)
        return nullptr;
    return RvConditionRegistry::instance()->getPrototype(RvAtom(code(m_operator, item)));
}

// Shared by both choices: primary is the one where the user picked "Add indicator". Each path ends
// by selecting another item there, so the action item does not stay selected.
void DlgConditionEditor::chooseIndicator(wxChoice* primary, wxChoice* other)
{
    RvIndicator* chosen = RvIndicatorSelectionDlg::selectIndicator(RvIndicator::ePagesWithoutGraphics);
    if (!chosen) {
        // Item 0 is the first price field, and SetSelection sends no event, so the handler is not
        // entered again.
        primary->SetSelection(0);
        return;
    }
    RvObjectSmartPtr<RvIndicator> hold(chosen);
    const int listed = findIndicator(chosen);
    if (listed >= 0) {
        // An equal indicator is already listed, so its first output is selected instead of adding
        // the same texts twice.
        primary->SetSelection(findSeriesItem(primary, RvSeriesId(m_indicators[static_cast<size_t>(listed)].get(), 0)));
        return;
    }
    const int k = addIndicator(chosen);
    if (k < 0) {
        wxMessageBox(_("No more indicators can be added to this condition editor."), kRvCaption,
                     wxOK | wxCENTRE | wxICON_ERROR, this);
        primary->SetSelection(0);
        return;
    }
    // Both choices receive the outputs, so the new indicator can be used on either side; only the
    // primary one changes its selection to it.
    const int first = insertIndicatorOutputs(static_cast<unsigned int>(k), primary);
    insertIndicatorOutputs(static_cast<unsigned int>(k), other);
    rvGrowToSizer(this);
    primary->SetSelection(first);
}

void DlgConditionEditor::firstSeriesSelected()
{
    const int item = m_first->GetSelection();
    if (item == wxNOT_FOUND || code(m_first, item) != code::kAddIndicator)
        return;
    chooseIndicator(m_first, m_second);
}

void DlgConditionEditor::secondSeriesSelected()
{
    const int item = m_second->GetSelection();
    if (item == wxNOT_FOUND)
        return;
    const std::uint32_t value = code(m_second, item);
    if (value == code::kOtherFixedValue) {
        DlgInputTaker prompt(_("Fixed value"), _("Provide a fixed value for series"), _("Fixed &Value:"), this);
        if (prompt.ShowModal() == wxID_OK) {
            // Typing a number that is already listed, such as 20, selects that item and adds none.
            m_second->SetSelection(findOrAddFixedValue(leadingNumber(prompt.getInput())));
        } else {
            m_second->SetSelection(0);
        }
    } else if (value == code::kAddIndicator) {
        chooseIndicator(m_second, m_first);
    }
}

// Also enables the second choice when no operator is selected. The old selection is dropped for a
// single-series operator, so it does not come back when another operator is chosen.
void DlgConditionEditor::operatorSelected()
{
    const RvCondition* prototype = selectedPrototype();
    if (prototype && prototype->isSingleSeries()) {
        m_second->SetSelection(wxNOT_FOUND);
        m_second->Disable();
    } else {
        m_second->Enable();
    }
}

void DlgConditionEditor::onFirstSeriesSelected(wxCommandEvent&)
{
    firstSeriesSelected();
}
void DlgConditionEditor::onSecondSeriesSelected(wxCommandEvent&)
{
    secondSeriesSelected();
}
void DlgConditionEditor::onOperatorSelected(wxCommandEvent&)
{
    operatorSelected();
}

bool DlgConditionEditor::confirm()
{
    // Returns false so that each check can report and leave confirm in one statement.
    auto refuse = [this](const wxString& message, wxWindow* focus) {
        wxMessageBox(message, kRvCaption, wxOK | wxCENTRE | wxICON_ERROR, this);
        focus->SetFocus();
        return false;
    };
    const int first = m_first->GetSelection();
    if (first == wxNOT_FOUND)
        return refuse(_("Please select valid value for first series."), m_first);
    const RvCondition* prototype = selectedPrototype();
    if (!prototype)
        return refuse(_("Please select valid value for condition you want to test."), m_operator);
    const int second = m_second->GetSelection();
    if (!prototype->isSingleSeries() && second == wxNOT_FOUND)
        return refuse(_("Please select valid value for second series."), m_second);
    // Works on a copy, because the prototype belongs to the registry and is handed out again for
    // later conditions.
    RvObjectSmartPtr<RvCondition> condition(prototype->clone());
    condition->setFirstSeries(seriesFromItem(m_first, first));
    if (!prototype->isSingleSeries())
        condition->setSecondSeries(seriesFromItem(m_second, second));
    // Assigned last, so a refused check leaves the previous m_condition untouched.
    m_condition = condition;
    return true;
}

void DlgConditionEditor::onOk(wxCommandEvent&)
{
    // A refused entry keeps the dialog open for correction. EndModal requires that the dialog was
    // opened with ShowModal.
    if (confirm())
        EndModal(wxID_OK);
}
