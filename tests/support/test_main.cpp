// Entry of the logic tests: a console toolkit instance (no display needed)
// and a private HOME.
#include "test_home.h"

#include "chart/rv_model_seams.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qtest::useTemporaryHome();
    rvInstallModelSeams();
    wxApp::SetInstance(new wxAppConsole);
    if (!wxEntryStart(argc, argv))
        return 2;
    const int rc = RUN_ALL_TESTS();
    wxEntryCleanup();
    return rc;
}
