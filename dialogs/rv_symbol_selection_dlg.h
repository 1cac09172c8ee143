#pragma once
// The one "Select Security" dialog: data providers, their categories as a
// check list and the securities of the ticked categories. Shared by every
// command that needs securities; follows additions through the change hub.

#include "core/rv_object.h"
#include "core/rv_reactors.h"
#include "dialogs/forms/fb_database_forms.h"
#include "ui/rv_form.h"

#include <wx/clntdata.h>

#include <vector>

class RvCategory;
class RvSecurity;

// One counted reference to a model object as a list item's data.
class RvObjectAsClientData : public wxClientData {
public:
    explicit RvObjectAsClientData(RvObject* object) : m_object(object) {}
    RvObject* get() const { return m_object.get(); }

private:
    RvObjectSmartPtr<RvObject> m_object;
};

class RvSymbolSelectionDlg : public FBSymbolSelectionDlg, public RvDatabaseChangeReactor {
public:
    // Context-menu commands.
    enum { ID_REMOVE_SECURITY = 6000, ID_DELETE_PRICE_HISTORY = 6001, ID_REMOVE_CATEGORY = 6002 };

    explicit RvSymbolSelectionDlg(wxWindow* parent);
    ~RvSymbolSelectionDlg() override;

    // The shared instance (made on first use with the main window as parent),
    // set to single or multiple selection.
    static RvSymbolSelectionDlg* getInstance(bool singleSelection);
    // The shared instance shown modally: the chosen security ids in list
    // order, empty when cancelled.
    static std::vector<unsigned int> choose(bool singleSelection);
    // Drops the shared instance so that its next use rebuilds it on the
    // current database (after a change of database).
    static void discardShared();

    // The category under an item of the category list, or null.
    RvCategory* categoryAt(unsigned int item) const;
    // The security of a row of the security list, or null.
    RvSecurity* securityAt(long row) const;
    // The securities of the selected rows (null where a row has none).
    std::vector<RvObjectSmartPtr<RvSecurity>> selectedSecurities() const;

    void categoryAdded(RvCategory* category) override;
    void securityAdded(RvSecurity* security) override;

    std::vector<unsigned int> selectedIds;
    bool sortByTicker = true;
    bool sortAscending = true;
    bool expanded = true;

    static RvSymbolSelectionDlg* s_instance;

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onDataProviderSelected(wxCommandEvent& event);
    void onCategoryToggled(wxCommandEvent& event);
    void onCategoryRightDown(wxMouseEvent& event);
    void onAddSecurity(wxCommandEvent& event);
    void onListKeyDown(wxKeyEvent& event);
    void onListDoubleClick(wxMouseEvent& event);
    void onListColumnClick(wxListEvent& event);
    void onListItemRightClick(wxListEvent& event);
    void onListSize(wxSizeEvent& event);
    void onExpandCollapse(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

    void onRemoveSecurity(wxCommandEvent& event);
    void onDeletePriceHistory(wxCommandEvent& event);
    void onRemoveCategory(wxCommandEvent& event);

private:
    // True, after telling the user "Security '<ticker>" + refusal, while a chart uses the security.
    bool refuseInUse(RvSecurity* security, const char* refusal);
    void selectProvider(unsigned int item, bool selected);
    // Acts on the tick state that the item has now.
    void categoryToggled(unsigned int item);
    void addSecuritiesOf(RvCategory* category);
    // Inserts a row in ascending order of its ticker; a security listed
    // already keeps its one row. The row, or -1.
    long addSecurityRow(RvSecurity* security);
    void clearSecurityRows();
    void deleteSecurityRow(long row);
    void colourRows();
    void sortRows(bool byTicker, bool ascending);
    int findProvider(const wxString& id) const;
    int findCategory(const wxString& name) const;
    // Whether the category's data provider is selected in the provider list.
    bool providerSelected(RvCategory* category) const;
    void readWindowState();
    void writeWindowState();
    // The client width the list's rows were last laid out again for.
    int m_rowsRelaidAt = -1;
    rv::form::Handlers<RvSymbolSelectionDlg> m_handlers{this};
};
