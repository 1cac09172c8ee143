#include "ui/rv_toolkit_keys.h"

#include <wx/event.h>
#include <wx/wxcrt.h>

#include <glib-object.h>

// The GDK calls made here, as the toolkit's library exports them (the
// program builds without the toolkit's development headers).
extern "C" {
void* gdk_display_get_default(void);
void* gdk_keymap_get_for_display(void* display);
gboolean gdk_keymap_translate_keyboard_state(void* keymap, guint hardwareKeycode, unsigned int state, gint group,
                                             guint* keyval, gint* effectiveGroup, gint* level,
                                             unsigned int* consumedModifiers);
guint32 gdk_keyval_to_unicode(guint keyval);
}

namespace {

constexpr unsigned int kGdkShiftMask = 1u << 0;

int characterOf(void* keymap, guint hardwareKeycode, unsigned int state)
{
    guint keyval = 0;
    if (!gdk_keymap_translate_keyboard_state(keymap, hardwareKeycode, state, 0, &keyval, nullptr, nullptr, nullptr))
        return 0;
    return static_cast<int>(wxToupper(static_cast<wxChar>(gdk_keyval_to_unicode(keyval))));
}

}  // namespace

RvKeyLevels rvKeyLevels(const wxKeyEvent& event)
{
    void* display = gdk_display_get_default();
    void* keymap = display ? gdk_keymap_get_for_display(display) : nullptr;
    if (!keymap)
        return {};
    // On GTK the event's raw flags are the key's hardware code.
    const guint key = event.GetRawKeyFlags();
    return {characterOf(keymap, key, 0), characterOf(keymap, key, kGdkShiftMask)};
}
