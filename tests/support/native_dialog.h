#pragma once
// The toolkit's native dialogs (the file and folder choosers): they answer
// through their response, and say themselves whether they are shown and
// have the focus, which wx follows for neither. GTK headers are not
// installed: the calls are declared here.

#include "modal_steps.h"
#include "real_input.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

extern "C" {
void gtk_dialog_response(void* dialog, int response);
int gtk_widget_get_mapped(void* widget);
int gtk_window_is_active(void* window);
void gtk_window_get_position(void* window, int* x, int* y);
void gtk_window_get_size(void* window, int* width, int* height);
}

namespace qtest {

inline constexpr int kGtkResponseAccept = -3;  // GTK_RESPONSE_ACCEPT

// A native dialog on the screen with the focus, its place settled (see
// qtest::settled).
inline std::function<bool()> nativeSettled(wxDialog* dialog)
{
    return settledAt([dialog] {
        void* window = dialog->GetHandle();
        if (!window || !gtk_widget_get_mapped(window) || !gtk_window_is_active(window))
            return wxRect();
        wxRect rect;
        gtk_window_get_position(window, &rect.x, &rect.y);
        gtk_window_get_size(window, &rect.width, &rect.height);
        return rect;
    });
}

// A person in a file chooser: it opens in `folder` with the filter of that
// index chosen, the name it offers is replaced by `name` typed by hand, and
// Enter accepts. `typed`, when given, becomes true once the keys are sent.
inline DialogAnswer typeInChooser(wxFileDialog& chooser, const wxString& folder, int filter, std::string name,
                                  bool* typed = nullptr)
{
    chooser.SetDirectory(folder);
    chooser.SetFilterIndex(filter);
    return {wxID_NONE, {{nativeSettled(&chooser), [name, typed] {
                             wxUIActionSimulator input;
                             input.Char('A', wxMOD_CONTROL);
                             input.Text(name.c_str());
                             input.Char(WXK_RETURN);
                             if (typed)
                                 *typed = true;
                         }}}};
}

// A person who types a name into the file chooser (typeInChooser, its first
// filter) and answers No to every message that follows, such as whether to
// replace a file; the messages' texts are kept in `refused`. For StepsAnswer.
inline std::function<DialogAnswer(wxDialog&)> typeRefusingReplace(const wxString& folder, std::string name,
                                                                  std::vector<std::string>& refused)
{
    return [folder, name, &refused](wxDialog& shown) -> DialogAnswer {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(&shown)) {
            refused.push_back(box->GetMessage().utf8_string());
            return {wxID_NO, {}};
        }
        auto* file = dynamic_cast<wxFileDialog*>(&shown);
        EXPECT_NE(file, nullptr) << shown.GetTitle();
        return file ? typeInChooser(*file, folder, 0, name) : DialogAnswer{wxID_CANCEL, {}};
    };
}

}  // namespace qtest
