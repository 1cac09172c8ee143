#pragma once
// An application object beside the test program's own toolkit instance,
// which constructing and deleting one would otherwise replace.

#include "idle_source.h"

#include "app/rv_application.h"

#include <wx/app.h>

namespace qtest {

class ScopedApplication {
public:
    ScopedApplication() : m_previous(wxApp::GetInstance()), m_app((dropIdleSource(), new RvApplication)) {}
    ~ScopedApplication() { destroy(); }
    ScopedApplication(const ScopedApplication&) = delete;
    ScopedApplication& operator=(const ScopedApplication&) = delete;
    RvApplication* operator->() { return m_app; }
    // Deletes the application now, as the end of the program does: the
    // current database goes, then the plug-ins.
    void destroy()
    {
        if (m_app)
            dropIdleSource();
        delete m_app;
        m_app = nullptr;
        wxApp::SetInstance(m_previous);
    }

private:
    wxAppConsole* m_previous;
    RvApplication* m_app;
};

}  // namespace qtest
