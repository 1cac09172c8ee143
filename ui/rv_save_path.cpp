#include "ui/rv_save_path.h"

#include "ui/rv_caption.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

wxString rvChosenSavePath(const wxFileDialog& dialog)
{
    const wxString typed = dialog.GetPath();
    wxArrayString descriptions;
    wxArrayString patterns;
    const int filters = wxParseCommonDialogsFilter(dialog.GetWildcard(), descriptions, patterns);
    const int chosen = dialog.GetFilterIndex();
    if (chosen < 0 || chosen >= filters)
        return typed;
    const wxString path = wxFileDialog::AppendExtension(typed, patterns[chosen]);
    if (path == typed || !wxFileName::FileExists(path))
        return path;
    if (wxMessageBox(wxString::Format(_("A file named \"%s\" already exists. Do you want to replace it?"),
                                      wxFileName(path).GetFullName()),
                     kRvCaption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, dialog.GetParent()) != wxYES)
        return wxString();
    return path;
}
