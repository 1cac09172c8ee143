#pragma once
// The base of every document view: the view knows the frame window that shows
// it (not owned; the toolkit owns windows) and offers the frame operations.
// The application asks it for the active view.

#include "core/rv_object.h"

#include <wx/string.h>

class wxWindow;

class RvView : public RvObject {
public:
    RvView() = default;
    // The frame is shared; count and teardown flag are the copy's own.
    RvView(const RvView& other) : RvObject(other), frame(other.frame) {}
    RvView& operator=(const RvView& other)
    {
        RvObject::operator=(other);
        frame = other.frame;
        return *this;
    }
    ~RvView() override;

    virtual bool isValid() const { return frame != nullptr; }
    // The frame becomes the active one; eWindowDoesNotExists without frame.
    virtual int activate();
    virtual int showWindow(bool show);
    virtual int setTitle(const wxString& title);
    // Asks the frame to close (it may refuse): eWindowDoesNotExists without
    // frame, eFailedToCloseWindow when vetoed.
    virtual int closeWindow() const;

    wxWindow* getFrame() const { return frame; }

    // The view of the active chart window, or null. The frame layer reports
    // activations; a view that goes away is forgotten.
    static RvView* activeView();
    static void setActiveView(RvView* view);
    // The frame's only child window when it is a view, else null.
    static RvView* viewOfFrame(wxWindow* frame);

protected:
    wxWindow* frame = nullptr;
};
