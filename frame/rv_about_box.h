#pragma once
// The modal about box of the main window's About command.
#include "core/rv_types.h"
#include "frame/forms/fb_about_box.h"
#include "ui/rv_form.h"

class RvAboutBox : public FBAboutBoxBase {
public:
    explicit RvAboutBox(wxWindow* parent);

    // The release's build date, fixed at release time (never the clock).
    static constexpr RvTimestamp kBuildDate = 20130722000000000LL;

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onThirdPartyLicense(wxCommandEvent& event);

private:
    rv::form::Handlers<RvAboutBox> m_handlers{this};
};
