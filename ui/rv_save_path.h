#pragma once
// The file a save chooser was left with, as the program writes it.

#include <wx/string.h>

class wxFileDialog;

// The chooser's path; a name typed without an extension of one of the
// chooser's types ("chart", "BRK.B") gets the first extension of the filter
// chosen in it. The chooser asked about replacing the
// name typed, not the longer one: when a file of that name exists, the user is
// asked here, and "No" gives an empty path, as a cancel does.
wxString rvChosenSavePath(const wxFileDialog& dialog);
