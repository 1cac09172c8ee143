#pragma once
// The "Graphics" page of the indicator configuration: the list of drawables
// that show the indicator's outputs, to add, modify, remove and reorder.

#include "analysis/rv_drawable.h"
#include "analysis/rv_indicator.h"
#include "dialogs/forms/fb_indicator_dialogs_base.h"
#include "ui/rv_form.h"

#include <map>

struct PanelIndicGraphicsData {
    RvIndicator* indicator = nullptr;
    // The indicator's own drawable objects at first: "Modify" changes them at
    // once; additions, removals and order reach the indicator only after OK.
    RvDrawableList drawables;
    // Menu id to drawable kind while the "Add" menu is up.
    std::map<int, RvAtom> kindIds;
};

// The description of a drawable's bindings ("Data= SMA(14), Level= 30.00").
wxString describeDrawableParams(const RvDrawable* drawable);

class RvIndicGraphicsConfiguratorPanel : public FBPanelIndicGraphicsConfiguratorBase, public PanelIndicGraphicsData {
public:
    RvIndicGraphicsConfiguratorPanel(wxWindow* parent, RvIndicator* indicator);

    bool TransferDataToWindow() override;
    bool resetToDefaults();
    const RvDrawableList& getWorkingDrawables() const { return drawables; }
    long insertRow(int index, RvDrawable* drawable);
    void clearRows() { m_list->DeleteAllItems(); }

    // The kinds the "Add" menu offers, in registry order.
    std::vector<RvAtom> addableKinds() const;
    // Adds a drawable of a kind as the "Add" menu does, after the drawable
    // dialog confirmed it; false when it was cancelled or the kind is unknown.
    bool addKind(RvAtom kind);

    wxListCtrl* list() const { return m_list; }

protected:
    void onInitDialog(wxInitDialogEvent&) {}
    void onItemDeselected(wxListEvent& event);
    void onItemSelected(wxListEvent& event);
    void onListKeyDown(wxListEvent& event);
    void onAdd(wxCommandEvent& event);
    void onModify(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);
    void onMoveUp(wxCommandEvent& event);
    void onMoveDown(wxCommandEvent& event);

private:
    void onAddKind(wxCommandEvent& event);
    void selectRow(long row);
    void updateButtons();
    long selectedRow() const;
    rv::form::Handlers<RvIndicGraphicsConfiguratorPanel> m_handlers{this};
};
