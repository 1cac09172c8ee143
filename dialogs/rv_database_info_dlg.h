#pragma once
// Shows the data format and location of the database in use.

#include "dialogs/forms/fb_database_forms.h"

class RvDatabaseInfoDlg : public FBDatabaseInfoDlg {
public:
    explicit RvDatabaseInfoDlg(wxWindow* parent);
};
