#include "ui/rv_help.h"

#include "analysis/rv_indicator.h"
#include "ui/rv_toolkit_window.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/stdpaths.h>
#include <wx/sysopt.h>
#include <wx/toplevel.h>

namespace RvUtils {

namespace {

#ifdef __WXGTK__
// wxGTK defers the first showing of a new top-level window until the window
// manager has told it the size of the window's frame, and when that answer
// comes late it shows the window again from a size of a few pixels: GTK then
// reports the help window's scroll bars and tool bar as critical errors. The
// help window is shown at once instead (the window manager still frames it).
struct ShownAtOnce : wxTopLevelWindow {
    static void apply(wxTopLevelWindow& window)
    {
        bool wxTopLevelWindowGTK::*deferred = &ShownAtOnce::m_deferShow;
        window.*deferred = false;
    }
};
#endif

class HelpController : public wxHtmlHelpController {
public:
    explicit HelpController(int style) : wxHtmlHelpController(style) {}

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
#ifdef __WXGTK__
        if (frame)
            ShownAtOnce::apply(*frame);
#endif
        // The index page's list would be laid out at a few pixels otherwise.
        if (frame)
            rvSizePagesBeforeFirstShow(frame);
        return frame;
    }
};

// One controller per manual, made on first use and deleted when the toolkit
// shuts down.
struct HelpBook {
    const char* fileName;
    wxHtmlHelpController* controller = nullptr;
    bool initialised = false;
};

HelpBook g_manual{"quarvel_manual.htb"};
HelpBook g_indicatorManual{"quarvel_indicators.htb"};

class RvHelpModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        for (HelpBook* book : {&g_manual, &g_indicatorManual}) {
            delete book->controller;
            book->controller = nullptr;
            book->initialised = false;
        }
    }

private:
    wxDECLARE_DYNAMIC_CLASS(RvHelpModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(RvHelpModule, wxModule);

wxString helpFilePath(const char* fileName)
{
    wxFileName path(wxStandardPaths::Get().GetExecutablePath());
    path.AppendDir("help");
    path.SetFullName(fileName);
    return path.GetFullPath();
}

bool ensureInitialised(HelpBook& book)
{
    if (book.initialised)
        return true;
    const wxString path = helpFilePath(book.fileName);
    if (!wxFileName::FileExists(path))
        return false;
    // The books are zip archives read through the archive file system.
    if (!wxFileSystem::HasHandlerForPath("file:x.htb#zip:x"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    // The file system takes a page's type from the desktop's MIME database,
    // which on Debian names .htm application/xhtml+xml: the help window would
    // then show the page's source as text. Its own table knows .htm and .html
    // as text/html (and the pictures by their extensions).
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    // Contents, index, search, bookmarks and printing.
    if (!book.controller)
        book.controller = new HelpController(wxHF_DEFAULT_STYLE);
    wxLogNull quiet;  // a broken book is ignored without a message
    book.initialised = book.controller->Initialize(path);
    return book.initialised;
}

void display(HelpBook& book, const wxString* topic)
{
    if (!ensureInitialised(book))
        return;
    // The help window must not take the main window as its parent: clear the
    // top window while it opens and put it back on every path.
    wxApp* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
    wxWindow* mainWindow = app ? app->GetTopWindow() : nullptr;
    struct Restore {
        wxApp* app;
        wxWindow* window;
        ~Restore()
        {
            if (app)
                app->SetTopWindow(window);
        }
    } restore{app, mainWindow};
    if (app)
        app->SetTopWindow(nullptr);
    wxLogNull quiet;
    if (topic)
        book.controller->Display(*topic);
    else
        book.controller->DisplayContents();
}

}  // namespace

void showHelp(const char* topic)
{
    if (topic) {
        const wxString section = wxString::FromUTF8(topic);
        display(g_manual, &section);
    } else {
        display(g_manual, nullptr);
    }
}

wxString indicatorHelpTopic(const RvIndicator* indicator)
{
    if (!indicator)
        return wxString();
    wxString group = indicator->getGroup().string().Lower();
    group.Replace(" ", "_");
    wxFileName page;
    page.AppendDir("topics");
    page.AppendDir(group);
    page.SetFullName(indicator->getName().string().Lower() + ".htm");
    return page.GetFullPath();
}

void showIndicatorHelp(const RvIndicator* indicator)
{
    if (indicator) {
        const wxString section = indicatorHelpTopic(indicator);
        display(g_indicatorManual, &section);
    } else {
        display(g_indicatorManual, nullptr);
    }
}

}  // namespace RvUtils
