/*
 * Reads the current database once, at construction. With none open both fields stay as the form
 * built them, and an unregistered reader leaves just the format unset.
 */
#include "dialogs/rv_database_info_dlg.h"

#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_host.h"
#include "core/rv_repositories.h"
#include "ui/rv_dialog_size.h"

RvDatabaseInfoDlg::RvDatabaseInfoDlg(wxWindow* parent) : FBDatabaseInfoDlg(parent, _("Database Info"), wxSize(579, 154))
{
    rvGrowToSizer(this);
    RvObjectSmartPtr<RvDatabase> db(RvHost::database());
    if (!db)
        return;
    if (const RvDataReader* reader = RvDataReaderRepository::instance().getObj(db->getReaderId()))
        m_formatText->SetValue(reader->getName());
    m_locationText->SetValue(wxString::FromUTF8(db->getLocation()));
}
