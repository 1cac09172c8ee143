#pragma once
// Adding a security to a category, and a category to the database, by hand.

#include "core/rv_reactors.h"
#include "dialogs/forms/fb_database_forms.h"
#include "ui/rv_form.h"

class RvDataProvider;

class RvAddSymbolDlg : public FBAddSymbolDlg, public RvDatabaseChangeReactor {
public:
    explicit RvAddSymbolDlg(wxWindow* parent);
    ~RvAddSymbolDlg() override;

    // A category made while the dialog exists is listed and selected.
    void categoryAdded(RvCategory* category) override;

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onAddCategory(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    rv::form::Handlers<RvAddSymbolDlg> m_handlers{this};
};

class RvAddCategoryDlg : public FBAddCategoryDlg {
public:
    explicit RvAddCategoryDlg(wxWindow* parent);

    // Set by the caller: its id becomes the new category's data provider.
    RvDataProvider* dataProvider = nullptr;

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onOk(wxCommandEvent& event);

private:
    rv::form::Handlers<RvAddCategoryDlg> m_handlers{this};
};
