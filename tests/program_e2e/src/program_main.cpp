// Entry of the end-to-end test: the program's own application object starts
// as quarvel-pro does, the tests drive it, then it exits as it would.
#include "failing_log.h"
#include "no_display.h"
#include "test_home.h"

#include "app/rv_application.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

// A picture of part of the screen, saved as PNG: "--photo x y width height file".
// It runs as a process of its own, as the drawing layer keeps a snapshot of
// the screen from a process's first read on.
int photo(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    int rc = 1;
    {
        const wxRect rect(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
        wxBitmap shot(rect.width, rect.height);
        {
            wxMemoryDC memory(shot);
            wxScreenDC screen;
            memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        }
        wxImage::AddHandler(new wxPNGHandler);
        if (shot.SaveFile(wxString::FromUTF8(argv[6]), wxBITMAP_TYPE_PNG))
            rc = 0;
    }
    wxEntryCleanup();
    return rc;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 7 && std::strcmp(argv[1], "--photo") == 0)
        return photo(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    qtest::useTemporaryHome();
    // An error logged, or a toolkit message, fails the test with its text
    // (an error would otherwise wait in a message box at exit).
    qtest::failOnToolkitMessages(qtest::ToolkitMessages::all);
    wxApp::SetInstance(new RvApplication);
    if (!wxEntryStart(argc, argv)) {
        qtest::reportNoDisplay();
        return 2;
    }
    qtest::useFailingLog();
    if (!wxTheApp->CallOnInit()) {
        std::cerr << "the program did not start" << std::endl;
        wxEntryCleanup();
        return 3;
    }
    wxSetAssertHandler(&failOnAssert);
    int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (qtest::errorsLoggedOutsideTests() > 0) {
        std::cerr << qtest::errorsLoggedOutsideTests() << " error(s) or toolkit message(s) outside the tests above"
                  << std::endl;
        if (rc == 0)
            rc = 1;
    }
    return rc;
}
