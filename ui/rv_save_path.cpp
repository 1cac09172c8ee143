/*
 * Completes the path left in a save chooser with the chosen filter's extension, and asks before
 * replacing a file that only the completed name hits. rvChosenSavePath compares the completed path
 * with the typed one to tell whether that question is needed.
 */
#include "ui/rv_save_path.h"

#include "ui/rv_caption.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

wxString rvWithChosenExtension(const wxString& typed, const wxString& wildcard, int chosen)
{
    wxArrayString descriptions;
    wxArrayString patterns;
    const int filters = wxParseCommonDialogsFilter(wildcard, descriptions, patterns);
    if (chosen < 0 || chosen >= filters)
        return typed;
    // A name whose ending is none of the chooser's types (a ticker such as
    // "BRK.B") gets the chosen one, even though it holds a dot.
    const wxString extension = wxFileName(typed).GetExt();
    bool known = false;
    for (const wxString& pattern : patterns)
        for (const wxString& one : wxSplit(pattern, ';'))
            known = known || (!extension.empty() && one.AfterLast('.').IsSameAs(extension, false));
    // From "*.png;*.jpg" this takes "png", so "chart" becomes "chart.png". A pattern such as "*.*"
    // gives "*", which names no extension, and the name stays as typed.
    const wxString added = patterns[chosen].BeforeFirst(';').AfterLast('.');
    return known || added.empty() || added == "*" ? typed : typed + "." + added;
}

wxString rvChosenSavePath(const wxFileDialog& dialog)
{
    const wxString typed = dialog.GetPath();
    const wxString path = rvWithChosenExtension(typed, dialog.GetWildcard(), dialog.GetFilterIndex());
    if (path == typed || !wxFileName::FileExists(path))
        return path;
    if (wxMessageBox(wxString::Format(_("A file named \"%s\" already exists. Do you want to replace it?"),
                                      wxFileName(path).GetFullName()),
                     kRvCaption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, dialog.GetParent()) != wxYES)
        return wxString();
    return path;
}
