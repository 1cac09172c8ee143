#pragma once
// The one "Select Security" dialog: data providers, their categories as a
// check list and the securities of the ticked categories. Shared by every
// command that needs securities; follows additions through the change hub.

#include "core/rv_object.h"
#include "core/rv_reactors.h"
#include "dialogs/forms/fb_database_forms.h"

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

    // The category under an item of the category list, or null.
    RvCategory* categoryAt(unsigned int item) const;
    // The security of a row of the security list, or null.
    RvSecurity* securityAt(long row) const;

    void categoryAdded(RvCategory* category) override;
    void securityAdded(RvSecurity* security) override;

    std::vector<unsigned int> selectedIds;
    bool sortByTicker = true;
    bool sortAscending = true;
    bool expanded = true;

    static RvSymbolSelectionDlg* s_instance;

protected:
    void onInitDialog(wxInitDialogEvent& event) override;
    void onDataProviderSelected(wxCommandEvent& event) override;
    void onCategoryToggled(wxCommandEvent& event) override;
    void onCategoryRightDown(wxMouseEvent& event) override;
    void onAddSecurity(wxCommandEvent& event) override;
    void onListKeyDown(wxKeyEvent& event) override;
    void onListDoubleClick(wxMouseEvent& event) override;
    void onListColumnClick(wxListEvent& event) override;
    void onListItemRightClick(wxListEvent& event) override;
    void onListSize(wxSizeEvent& event) override;
    void onExpandCollapse(wxCommandEvent& event) override;
    void onHelp(wxCommandEvent& event) override;
    void onOk(wxCommandEvent& event) override;

    void onRemoveSecurity(wxCommandEvent& event);
    void onDeletePriceHistory(wxCommandEvent& event);
    void onRemoveCategory(wxCommandEvent& event);

private:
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
    void readWindowState();
    void writeWindowState();
};
