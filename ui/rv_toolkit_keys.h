#pragma once
// What the keyboard's layout (GTK 3, below wxWidgets) says of a key.

class wxKeyEvent;

// The characters the pressed key gives without Shift and with it, as a menu's
// shortcut names a key (a capital for a letter): '9' and '(' for the key of
// 9 on a US keyboard, whatever modifiers were held. Read from the first
// layout; zero where the toolkit cannot tell.
struct RvKeyLevels {
    int plain = 0;
    int shifted = 0;
};
RvKeyLevels rvKeyLevels(const wxKeyEvent& event);
