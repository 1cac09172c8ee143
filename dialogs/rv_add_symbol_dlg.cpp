/*
 * Lets the user add a security to a category and, from within that dialog, create the category
 * first. On OK each dialog checks its entries in order, reports the first failure and stays open;
 * otherwise it asks for the new object and closes only when it gets one. RvAddSymbolDlg is
 * registered as a database change reactor, so a new category reaches its list through
 * categoryAdded. The lists carry their objects as client data, which the OK handlers read back by
 * the selected index.
 */
#include "dialogs/rv_add_symbol_dlg.h"
#include "dialogs/rv_dialog_end.h"

#include "core/rv_country_info.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_host.h"
#include "core/rv_repositories.h"
#include "dialogs/rv_symbol_selection_dlg.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cwctype>
#include <initializer_list>

namespace {

// The focus moves only after the modal box has closed; set earlier, it would be taken away again
// by the box.
void refuse(wxWindow* parent, const wxString& message, wxWindow* focus)
{
    wxMessageBox(message, kRvCaption, wxOK | wxICON_ERROR, parent);
    focus->SetFocus();
}

// One check of what a person entered: its message and the control it is about.
struct Check {
    // True means refuse: the condition describes the error, not the valid state.
    bool failed;
    wxString message;
    wxWindow* control;
};

// Refuses the first failed check; true when every check passes.
bool passes(wxWindow* parent, std::initializer_list<Check> checks)
{
    // The caller has already evaluated all conditions while building the list, so each must be
    // harmless to compute even when an earlier one failed. The order only decides which message
    // appears.
    for (const Check& check : checks) {
        if (check.failed) {
            refuse(parent, check.message, check.control);
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- add security ------------------------------------------------------------------

RvAddSymbolDlg::RvAddSymbolDlg(wxWindow* parent) : FBAddSymbolDlg(parent, _("Add security"), wxSize(377, 194))
{
    // The lists are filled when the dialog is about to be shown, not here, so they reflect the
    // providers and categories of that moment.
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvAddSymbolDlg::onInitDialog);
    m_handlers.clicks({{m_addCategoryButton, &RvAddSymbolDlg::onAddCategory}, {m_okButton, &RvAddSymbolDlg::onOk}});
    rv::form::helpButton(m_helpButton, "topics/managing_symbols.htm#add_security");
    rvGrowToSizer(this);
    RvDataChangeReactorMgr::instance().addDatabaseChangeReactor(this);
}

// Undoes the registration made at the end of the constructor; without it a later notification
// would go to a destroyed dialog.
RvAddSymbolDlg::~RvAddSymbolDlg()
{
    RvDataChangeReactorMgr::instance().remDatabaseChangeReactor(this);
}

void RvAddSymbolDlg::onInitDialog(wxInitDialogEvent& event)
{
    // Clearing also deletes the client objects of the old items, so a second initialisation leaves
    // no duplicates.
    m_providerChoice->Clear();
    for (const RvAtom& id : RvDataProviderRepository::instance().getObjNames()) {
        if (const RvDataProvider* provider = RvDataProviderRepository::instance().getObj(id))
            m_providerChoice->Append(id.string(), new RvObjectAsClientData(const_cast<RvDataProvider*>(provider)));
    }
    // With no provider the selection stays at wxNOT_FOUND, and both button handlers then refuse.
    if (m_providerChoice->GetCount() > 0)
        m_providerChoice->SetSelection(0);
    m_categoryBox->Clear();
    // Without a database the box stays empty, and onOk stops at its first check.
    if (RvDatabase* db = RvHost::database()) {
        std::vector<RvObjectSmartPtr<RvCategory>> categories;
        db->getCategories(categories, nullptr);
        for (const auto& category : categories)
            m_categoryBox->Append(wxString::FromUTF8(category->getName()), new RvObjectAsClientData(category.get()));
    }
    // Lets the default wxDialog initialisation run as well.
    event.Skip();
}

void RvAddSymbolDlg::onAddCategory(wxCommandEvent&)
{
    const int sel = m_providerChoice->GetSelection();
    if (sel == wxNOT_FOUND) {
        refuse(this, _("Please first select the data provider"), m_providerChoice);
        return;
    }
    auto* data = static_cast<RvObjectAsClientData*>(m_providerChoice->GetClientObject(unsigned(sel)));
    RvAddCategoryDlg dialog(this);
    // A null provider is allowed: the category dialog then passes an empty provider id.
    dialog.dataProvider = data ? static_cast<RvDataProvider*>(data->get()) : nullptr;
    // The result is not looked at, because the list is updated by categoryAdded and not by this
    // handler.
    dialog.ShowModal();
}

void RvAddSymbolDlg::onOk(wxCommandEvent&)
{
    const int category = m_categoryBox->GetSelection();
    const wxString symbol = m_symbolText->GetValue();
    const wxString name = m_nameText->GetValue();
    if (!passes(this, {{category == wxNOT_FOUND, _("Please select a category where you want to add security."),
                        m_categoryBox},
                       {m_providerChoice->GetSelection() == wxNOT_FOUND,
                        _("Please select the data provider for which you want to add security."), m_providerChoice},
                       {symbol.empty(), _("Please provider symbol of security."), m_symbolText},
                       {symbol.find_first_of(wxString(" \t")) != wxString::npos,
                        _("Symbol of security must not contain any space or tab character."), m_symbolText},
                       {name.empty(), _("Please provider name of security."), m_nameText}}))
        return;
    // The checks above guarantee a valid index here, so the client object can be fetched without
    // another test.
    auto* data = static_cast<RvObjectAsClientData*>(m_categoryBox->GetClientObject(unsigned(category)));
    auto* target = data ? static_cast<RvCategory*>(data->get()) : nullptr;
    // The UTF-8 buffers are temporaries that last until the end of this statement, long enough for
    // the call.
    RvObjectSmartPtr<RvSecurity> added(target ? target->addSecurity(symbol.utf8_str(), name.utf8_str()) : nullptr);
    if (!added) {
        // A ticker the category holds already, or one the database cannot store.
        refuse(this, _("The security could not be added to the category."), m_symbolText);
        return;
    }
    rvEndDialog(this, wxID_OK);
}

void RvAddSymbolDlg::categoryAdded(RvCategory* category)
{
    if (!category)
        return;
    // Uses the index returned by Append and not the last position, which stays right even if the
    // box sorts its items.
    const int item = m_categoryBox->Append(wxString::FromUTF8(category->getName()), new RvObjectAsClientData(category));
    m_categoryBox->SetSelection(item);
}

// ---- add category ------------------------------------------------------------------

RvAddCategoryDlg::RvAddCategoryDlg(wxWindow* parent) : FBAddCategoryDlg(parent, _("Add category"), wxSize(263, 175))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvAddCategoryDlg::onInitDialog);
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &RvAddCategoryDlg::onOk);
    rv::form::helpButton(m_helpButton, "topics/managing_symbols.htm#add_category");
    rvGrowToSizer(this);
}

void RvAddCategoryDlg::onInitDialog(wxInitDialogEvent& event)
{
    m_countryChoice->Clear();
    for (unsigned int i = 0; i < RvCountryInfoTable::getNumCountry(); ++i) {
        const RvCountryInfo& row = RvCountryInfoTable::getCountryInfoAt(i);
        // Stored as a plain pointer that the choice does not own or delete, so the table row must
        // stay in place while the dialog is open.
        m_countryChoice->Append(row.name, const_cast<RvCountryInfo*>(&row));
    }
    event.Skip();
}

void RvAddCategoryDlg::onOk(wxCommandEvent&)
{
    const int country = m_countryChoice->GetSelection();
    const wxString exchange = m_exchangeText->GetValue();
    // True for an empty text too, which is why emptiness has its own check ahead of this one.
    // "NSE" passes, "NSE1" fails on the digit.
    const bool alphabetic = std::all_of(exchange.begin(), exchange.end(), [](const wxUniChar c) {
        return std::iswalpha(static_cast<wint_t>(c.GetValue())) != 0;
    });
    if (!passes(this,
                {{country == wxNOT_FOUND, _("Please select country."), m_countryChoice},
                 {exchange.empty(), _("Please provide short name of exchange."), m_exchangeText},
                 {!alphabetic, _("Exchange name should contain only alphabets."), m_exchangeText},
                 {!m_stockRadio->GetValue() && !m_indexRadio->GetValue(), _("Please select type."), m_stockRadio}}))
        return;
    const auto* row = static_cast<const RvCountryInfo*>(m_countryChoice->GetClientData(unsigned(country)));
    // Joins three parts with dots: code "IN", exchange "NSE" and the stock button give
    // "IN.NSE.STOCK". The letters-only check keeps the exchange from adding a dot of its own.
    const wxString name = wxString::FromUTF8(row->code) + "." + exchange +
                          (m_stockRadio->GetValue() ? ".STOCK" : ".INDEX");
    RvDatabase* db = RvHost::database();
    const wxString provider = dataProvider ? dataProvider->getId().string() : wxString();
    // A missing database ends in the same null result, and the same message, as a refused
    // category.
    RvObjectSmartPtr<RvCategory> added(db ? db->addCategory(name.utf8_str(), provider.utf8_str()) : nullptr);
    if (!added) {
        // A category that exists already, or a name the database cannot store.
        refuse(this, _("The category could not be added to the database."), m_exchangeText);
        return;
    }
    rvEndDialog(this, wxID_OK);
}
