/*
 * Collects the settings of a search for trading signals: the kinds of signal, a date range, a
 * period, a trading system and a list of securities. The securities live in the list control, with
 * their ids as item data; validate copies most other settings from the controls into fields.
 * Saving writes those fields, so validate has to succeed first, and loading goes the other way,
 * from file to fields to controls. Dates are stored as days back from today, so a saved search
 * moves along with the calendar.
 */
#include "dialogs/rv_idea_finder_dlg.h"

#include "analysis/rv_idea_finder_job.h"
#include "analysis/rv_trading_system_mgr.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_host.h"
#include "core/rv_safe_file.h"
#include "core/rv_xml_load.h"
#include "core/rv_xml_utils.h"
#include "dialogs/rv_system_dialogs.h"
#include "dialogs/rv_system_manager_dlg.h"
#include "dialogs/rv_symbol_selection_dlg.h"
#include "ui/rv_art_utils.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <algorithm>
#include <charconv>
#include <wx/artprov.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

// Shared by all instances and kept after a dialog closes, so a new dialog can offer the securities
// of the last report again.
std::vector<unsigned int> DlgStockIdeaFinder::s_lastReportSecurityIds;

namespace {

const char* const kConfigPath = "/dlg/stock_idea_finder/";

wxString number(long value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 are enough.
    // to_chars ignores the locale and writes no terminator, which is why the length comes from
    // result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return wxString(buffer, static_cast<size_t>(result.ptr - buffer));
}

// A signed number at the start of a text; 0 when there is none.
long readNumber(const wxString& text)
{
    // from_chars leaves value at 0 when it cannot read a number or the number does not fit.
    // "12abc" gives 12, while " 12" and "+5" give 0, because it skips no spaces and takes no plus
    // sign.
    const std::string s = text.utf8_string();
    long value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

// The day a number of days before today, as a date of the years the
// program's dates hold (1 to 9999); false for a number past them.
bool daysBefore(const wxDateTime& today, long days, wxDateTime& date)
{
    // A negative count lies ahead of today: -1 is tomorrow. The distance from the last date to
    // today is therefore a large negative number and serves as the lower bound, while the distance
    // from the first date is the upper one.
    static const wxDateTime first(1, wxDateTime::Jan, 1), last(31, wxDateTime::Dec, 9999);
    // Calendar days, as the file counts them: a count of days between
    // instants would be a fraction across a daylight-saving change.
    if (days > RvCalendar::daysBetween(first, today) || days < RvCalendar::daysBetween(last, today))
        return false;
    // Reached after the range check, so a huge count from a file or the settings does not enter
    // the date arithmetic.
    date = RvCalendar::daysBefore(today, days);
    return date.IsValid();
}

}  // namespace

DlgStockIdeaFinder::DlgStockIdeaFinder(wxWindow* parent)
    : FBDlgStockIdeaFinder(parent, _("Stock Idea Finder"), wxSize(651, 520))
{
    m_handlers.selection(m_symbols, &DlgStockIdeaFinder::onListSelectionChanged,
                         &DlgStockIdeaFinder::onListSelectionChanged);
    m_handlers.bind(m_symbols, wxEVT_LIST_KEY_DOWN, &DlgStockIdeaFinder::onListKeyDown);
    m_handlers.clicks({{m_selectSystem, &DlgStockIdeaFinder::onSelectSystem},
                       {m_addSymbols, &DlgStockIdeaFinder::onAddSymbols},
                       {m_addFromLast, &DlgStockIdeaFinder::onAddSymbolsFromLastFinding},
                       {m_removeSymbols, &DlgStockIdeaFinder::onRemoveSymbols},
                       {m_save, &DlgStockIdeaFinder::saveToXml},
                       {m_load, &DlgStockIdeaFinder::loadFromXml},
                       {m_cancelButton, &DlgStockIdeaFinder::onCancel},
                       {m_okButton, &DlgStockIdeaFinder::onOk}});
    rv::form::helpButton(m_helpButton, "topics/find_stock_ideas.htm");
    m_image->SetBitmap(wxArtProvider::GetBitmap(wxART_INFORMATION, RvArtClient));
    rv::form::twoColumns(m_symbols, _("Symbol"), _("Name"));
    const wxDateTime today = wxDateTime::Today();
    m_tillPicker->SetValue(today);
    // Three days apply both without a settings object and when the key was never written.
    long dayRange = 3;
    if (wxConfigBase* config = RvHost::settings())
        config->Read(wxString(kConfigPath) + "day_range", &dayRange, 3L);
    // A stored range past the years of the program's dates is nonsense.
    wxDateTime from;
    if (!daysBefore(today, dayRange, from))
        from = RvCalendar::daysBefore(today, 3);
    m_fromPicker->SetValue(from);
    rvGrowToSizer(this);
    m_okButton->SetDefault();
}

DlgStockIdeaFinder::~DlgStockIdeaFinder()
{
    if (wxConfigBase* config = RvHost::settings()) {
        // The length of the range is remembered, not its dates, and this happens after a cancel
        // too. A range from the 1st to the 8th is stored as 7; a dialog opened on the 20th then
        // starts with the 13th to the 20th.
        config->Write(wxString(kConfigPath) + "day_range",
                      RvCalendar::daysBetween(m_fromPicker->GetValue(), m_tillPicker->GetValue()));
        config->Flush();
    }
}

wxCheckBox* DlgStockIdeaFinder::lookForBox(int bit) const
{
    switch (bit) {
    case Rv::eLongEntry:
        return m_longEntry;
    case Rv::eLongExit:
        return m_longExit;
    case Rv::eShortEntry:
        return m_shortEntry;
    // Whatever is not one of the three values above gives the short-exit box, so the result is
    // never null for an unknown bit.
    default:
        return m_shortExit;
    }
}

void DlgStockIdeaFinder::getSecurityIds(std::vector<unsigned int>& ids) const
{
    // The ids are appended in row order; what the vector already holds is kept.
    for (long row = 0; row < m_symbols->GetItemCount(); ++row)
        ids.push_back(static_cast<unsigned int>(m_symbols->GetItemData(row)));
}

bool DlgStockIdeaFinder::refuse(const wxString& message, wxWindow* focus)
{
    wxMessageBox(message, kRvCaption, wxOK | wxICON_ERROR, this);
    if (focus)
        focus->SetFocus();
    // The fixed false lets validate show the message and leave in one return statement.
    return false;
}

bool DlgStockIdeaFinder::validate()
{
    // The fields are filled while the checks run, so after a refusal some already hold new values.
    // They form a consistent set once this returns true.
    m_lookFor = 0;
    // The ticked boxes add up to a mask: those for bits 1 and 4 give 5. A mask of 0 means that no
    // signal was chosen.
    for (unsigned int bit : {1u, 2u, 4u, 8u})
        if (lookForBox(static_cast<int>(bit))->IsChecked())
            m_lookFor |= bit;
    if (!m_lookFor)
        return refuse(_("You need to specify what signals you are looking for."), m_longEntry);
    m_from = m_fromPicker->GetValue();
    m_till = m_tillPicker->GetValue();
    // Times of day are dropped for the comparison, so a range that starts and ends on the same day
    // is valid. The fields are then cut to midnight as well.
    if (m_from.GetDateOnly() > m_till.GetDateOnly())
        return refuse(_("Invalid date range."), nullptr);
    m_from = m_from.GetDateOnly();
    m_till = m_till.GetDateOnly();
    m_period = m_periodicity->getPeriod();
    if (!m_system)
        return refuse(_("Please specify what systems you want to use."), m_systemName);
    if (!m_symbols->GetItemCount())
        return refuse(_("Please specify symbols to look for ideas."), m_symbols);
    return true;
}

void DlgStockIdeaFinder::onOk(wxCommandEvent&)
{
    if (validate())
        EndModal(wxID_OK);
}

void DlgStockIdeaFinder::onCancel(wxCommandEvent&)
{
    // The question is asked when symbols are listed; with an empty list the dialog closes at once.
    if (m_symbols->GetItemCount() &&
        wxMessageBox(_("Are you sure you want to cancel?"), kRvCaption, wxYES_NO, this) != wxYES)
        return;
    EndModal(wxID_CANCEL);
}

void DlgStockIdeaFinder::setSystem(RvObjectSmartPtr<RvTradingSystem> system)
{
    m_system = system;
    // A null system clears the field but leaves the name and the boxes as they were. validate then
    // refuses until a system is picked.
    if (!m_system)
        return;
    m_systemName->SetValue(m_system->getName().string());
    // The type is tested as a set of flags, so a system carrying both bits keeps all four boxes
    // enabled.
    const bool longs = m_system->getType() & Rv::eLongOnly;
    const bool shorts = m_system->getType() & Rv::eShortOnly;
    // The boxes are cleared as well as disabled, because validate reads their ticks without asking
    // whether they are enabled. A tick left behind would still enter the mask.
    if (!longs) {
        m_longEntry->SetValue(false);
        m_longExit->SetValue(false);
    }
    if (!shorts) {
        m_shortEntry->SetValue(false);
        m_shortExit->SetValue(false);
    }
    m_longEntry->Enable(longs);
    m_longExit->Enable(longs);
    m_shortEntry->Enable(shorts);
    m_shortExit->Enable(shorts);
}

void DlgStockIdeaFinder::onSelectSystem(wxCommandEvent&)
{
    DlgSystemManager manager(this, DlgSystemManager::Mode::Pick);
    if (manager.ShowModal() == wxID_OK)
        setSystem(manager.getSelectedSystem());
}

void DlgStockIdeaFinder::onListSelectionChanged(wxListEvent&)
{
    m_removeSymbols->Enable(m_symbols->GetSelectedItemCount() > 0);
}

void DlgStockIdeaFinder::onListKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE) {
        // The handler ignores its event, so an empty one will do. Without a selection there are no
        // rows to delete and the key has no effect.
        wxCommandEvent none;
        onRemoveSymbols(none);
    }
    event.Skip();
}

void DlgStockIdeaFinder::addRow(const wxString& ticker, const wxString& name, unsigned int id)
{
    // The list is kept in ticker order, so the new row can land anywhere. The name and the id must
    // go to the returned row, since getSecurityIds relies on the id stored there.
    const long row = RvSystemDialogs::insertSorted(m_symbols, ticker);
    m_symbols->SetItem(row, 1, name);
    m_symbols->SetItemData(row, static_cast<long>(id));
}

void DlgStockIdeaFinder::addSecurities(const std::vector<unsigned int>& ids)
{
    RvDatabase* db = RvHost::database();
    if (!db)
        return;
    m_symbols->Freeze();
    for (unsigned int id : ids) {
        RvObjectSmartPtr<RvSecurity> security(db->getSecurity(id));
        // An id the database does not find is passed over, which matters for ids kept from the
        // last report.
        if (security)
            addRow(wxString::FromUTF8(security->getTicker()), wxString::FromUTF8(security->getName()), id);
    }
    m_symbols->Thaw();
}

void DlgStockIdeaFinder::onAddSymbols(wxCommandEvent&)
{
    addSecurities(RvSymbolSelectionDlg::choose(false));
}

void DlgStockIdeaFinder::onAddSymbolsFromLastFinding(wxCommandEvent&)
{
    if (s_lastReportSecurityIds.empty()) {
        wxMessageBox(_("There is no data from last report."), kRvCaption, wxOK, this);
        return;
    }
    addSecurities(s_lastReportSecurityIds);
}

void DlgStockIdeaFinder::onRemoveSymbols(wxCommandEvent&)
{
    const std::vector<long> rows = rv::form::selectedRows(m_symbols);
    // Rows are deleted from the last to the first. With rows 2 and 5 selected, deleting 2 first
    // would move row 5 to 4 and the next call would remove the wrong one.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_symbols->DeleteItem(*it);
    m_removeSymbols->Enable(m_symbols->GetSelectedItemCount() > 0);
}

int DlgStockIdeaFinder::saveTo(const wxString& path, wxString* reason)
{
    const wxDateTime today = wxDateTime::Today();
    // Each node belongs to its parent once attached, and the document takes over the root in
    // SetRoot, so nothing is deleted here by hand.
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "QuarvelIdeaFinder");
    root->AddAttribute("Version", "1");
    auto* data = new wxXmlNode(root, wxXML_ELEMENT_NODE, "Data");
    data->AddAttribute("System", m_system ? m_system->getName().string() : wxString());
    data->AddAttribute("LookFor", number(static_cast<long>(m_lookFor)));
    // Calendar days back from today, whatever daylight saving did between.
    data->AddAttribute("From", number(RvCalendar::daysBetween(m_from, today)));
    data->AddAttribute("Till", number(RvCalendar::daysBetween(m_till, today)));
    data->AddAttribute("Periodicity", number(m_period));
    auto* symbols = new wxXmlNode(data, wxXML_ELEMENT_NODE, "Symbols");
    std::vector<unsigned int> ids;
    getSecurityIds(ids);
    RvDatabase* db = RvHost::database();
    for (unsigned int id : ids) {
        // A symbol is written as category, data provider and ticker rather than by id, and
        // loadFrom looks it up by the same three. A security that is not found is left out of the
        // file.
        RvObjectSmartPtr<RvSecurity> security(db ? db->getSecurity(id) : nullptr);
        if (!security)
            continue;
        RvCategory* category = security->getCategory();
        auto* symbol = new wxXmlNode(wxXML_ELEMENT_NODE, "Symbol");
        symbol->AddAttribute("Category", category ? wxString::FromUTF8(category->getName()) : wxString());
        // A category may have no provider. The null pointer is tested before the conversion and
        // written as an empty attribute.
        const char* provider = category ? category->getDataProvider() : nullptr;
        symbol->AddAttribute("DataProvider", provider ? wxString::FromUTF8(provider) : wxString());
        symbol->AddAttribute("Symbol", wxString::FromUTF8(security->getTicker()));
        symbols->AddChild(symbol);
    }
    wxXmlDocument doc;
    doc.SetRoot(root);
    doc.SetFileEncoding("UTF-8");
    return RvSafeFile::writeXml(doc, path, reason);
}

void DlgStockIdeaFinder::saveToXml(wxCommandEvent&)
{
    // saveTo writes the fields and not the controls, and this call brings them up to date.
    if (!validate())
        return;
    const wxString path = RvSystemDialogs::filePrompt()(this, _("Save Idea Finding details as"),
                                                        _("XML Files (*.xml)|*.xml"), wxString(),
                                                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    wxString reason;
    if (saveTo(path, &reason) != Rv::eNoError)
        wxMessageBox(withReason(_("An error occurred while opening file for write."), reason), kRvCaption,
                     wxOK | wxICON_ERROR, this);
}

int DlgStockIdeaFinder::loadFrom(const wxString& path)
{
    // A file that does not load is left without a message of our own.
    wxXmlDocument doc;
    const int rc = RvXml::loadFile(path, doc);
    if (rc != Rv::eNoError)
        return rc;
    wxXmlNode* data = findChildNoCase(doc.GetRoot(), "Data");
    const wxDateTime today = wxDateTime::Today();
    wxDateTime from, till;
    // These checks come before anything is changed, so a file without Data or with a date out of
    // range leaves the dialog as it was. A missing From or Till reads as 0 and stands for today.
    if (!data || !daysBefore(today, readNumber(data->GetAttribute("From")), from) ||
        !daysBefore(today, readNumber(data->GetAttribute("Till")), till)) {
        wxMessageBox(_("Error reading details of idea finding parameters."), kRvCaption, wxOK | wxICON_ERROR, this);
        return Rv::eBadFormat;
    }
    const RvAtom systemName(data->GetAttribute("System"));
    const long lookFor = readNumber(data->GetAttribute("LookFor"));
    m_from = from;
    m_till = till;
    m_period = static_cast<int>(readNumber(data->GetAttribute("Periodicity")));

    // The loaded symbols replace the listed ones. Without a database the list stays empty.
    m_symbols->DeleteAllItems();
    RvDatabase* db = RvHost::database();
    if (wxXmlNode* symbols = findChildNoCase(data, "Symbols")) {
        m_symbols->Freeze();
        for (wxXmlNode* child = symbols->GetChildren(); child; child = child->GetNext()) {
            // Text and comment nodes between the symbols are skipped.
            if (child->GetType() != wxXML_ELEMENT_NODE || !db)
                continue;
            RvObjectSmartPtr<RvCategory> category(
                db->getCategory(child->GetAttribute("Category").utf8_string().c_str(),
                                child->GetAttribute("DataProvider").utf8_string().c_str()));
            // A symbol whose category or ticker is unknown to this database is dropped without a
            // message, and the rest still load.
            if (!category)
                continue;
            const wxString ticker = child->GetAttribute("Symbol");
            RvObjectSmartPtr<RvSecurity> security(category->getSecurity(ticker.utf8_string().c_str()));
            if (security)
                addRow(ticker, wxString::FromUTF8(security->getName()), security->getId());
        }
        m_symbols->Thaw();
    }

    // An unknown system does not stop the load: the other settings are taken over and the result
    // is still eNoError. validate then asks for a system before OK or a save goes through.
    m_system = RvTradingSystemMgr::instance()->getSystem(systemName);
    if (m_system) {
        m_systemName->SetValue(m_system->getName().string());
    } else {
        m_systemName->Clear();
        wxMessageBox(_("System mentioned does not exist"), kRvCaption, wxOK | wxICON_ERROR, this);
    }
    // Each box is set either way, so earlier ticks do not survive: a LookFor of 5 ticks the boxes
    // for 1 and 4 and clears those for 2 and 8.
    for (unsigned int bit : {1u, 2u, 4u, 8u})
        lookForBox(static_cast<int>(bit))->SetValue(static_cast<unsigned long>(lookFor) & bit);
    m_fromPicker->SetValue(m_from);
    m_tillPicker->SetValue(m_till);
    m_periodicity->setPeriod(m_period);
    return Rv::eNoError;
}

void DlgStockIdeaFinder::loadFromXml(wxCommandEvent&)
{
    const wxString path = RvSystemDialogs::filePrompt()(this, _("Load Idea Finding details"),
                                                        _("XML Files (*.xml)|*.xml"), wxString(),
                                                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path.empty())
        loadFrom(path);
}
