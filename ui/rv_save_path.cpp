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
    // A name whose ending is none of the chooser's types (a ticker such as
    // "BRK.B") gets the chosen one, even though it holds a dot.
    const wxString extension = wxFileName(typed).GetExt();
    bool known = false;
    for (const wxString& pattern : patterns)
        for (const wxString& one : wxSplit(pattern, ';'))
            known = known || (!extension.empty() && one.AfterLast('.').IsSameAs(extension, false));
    const wxString path = known ? typed : typed + "." + patterns[chosen].BeforeFirst(';').AfterLast('.');
    if (path == typed || !wxFileName::FileExists(path))
        return path;
    if (wxMessageBox(wxString::Format(_("A file named \"%s\" already exists. Do you want to replace it?"),
                                      wxFileName(path).GetFullName()),
                     kRvCaption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, dialog.GetParent()) != wxYES)
        return wxString();
    return path;
}
