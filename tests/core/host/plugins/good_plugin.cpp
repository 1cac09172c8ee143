// A plug-in that registers a data reader and logs its entry calls (and what it
// sees of the host at that moment) to the file named by QUARVEL_TEST_PLUGIN_LOG.
#include "app/rv_application.h"
#include "core/rv_data_reader.h"
#include "core/rv_repositories.h"

#include <cstdio>
#include <cstdlib>

namespace {

class GoodReader : public RvDataReader {
public:
    RvAtom getId() const override { return RvAtom("org.test.good"); }
    wxString getName() const override { return "Good"; }
    int getLocationType() override { return 0; }
    wxString browseLocation(wxWindow*) override { return {}; }
    bool hasDetails() override { return false; }
    int showDetails(wxWindow*, RvCab*) override { return 0; }
    RvDatabase* openDatabase(const wxString&, const RvCab*, int* error) override
    {
        // The caller may pass no error pointer, so it is checked before the code is stored.
        if (error)
            *error = Rv::eUnknownError;
        return nullptr;
    }
};

// Kept so that code 2 can hand back the very object code 1 registered; the raw pointer adds no
// reference.
GoodReader* g_reader = nullptr;

// Opens for appending and closes on each call, so lines that the host writes to the same file in
// between keep their order. Without the variable nothing is logged.
void logLine(int code)
{
    const char* path = std::getenv("QUARVEL_TEST_PLUGIN_LOG");
    if (!path)
        return;
    if (FILE* f = std::fopen(path, "a")) {
        RvApplication* app = RvApplication::getApp();
        const bool hasDatabase = app && app->currentDatabase();
        const bool readerRegistered = RvDataReaderRepository::instance().getObj(RvAtom("org.test.good")) != nullptr;
        std::fprintf(f, "entry %d db=%d reader=%d\n", code, hasDatabase ? 1 : 0, readerRegistered ? 1 : 0);
        std::fclose(f);
    }
}

}  // namespace

// C linkage and default visibility let the host find the entry by its plain name.
extern "C" __attribute__((visibility("default"))) bool vrkxMain(int code)
{
    if (code == 1) {
        g_reader = new GoodReader;
        RvDataReaderRepository::instance().addObj(g_reader);
        logLine(code);
    } else if (code == 2) {
        // Logged before the removal, while code 1 logs after the registration, so both lines can
        // report reader=1.
        logLine(code);
        RvDataReaderRepository::instance().delObj(g_reader);
        g_reader = nullptr;
    }
    return true;
}
