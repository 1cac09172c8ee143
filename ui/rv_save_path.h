#pragma once
// The file a save chooser was left with, as the program writes it.

#include <wx/string.h>

class wxFileDialog;

// The name typed into a save chooser as it is written: without an extension
// of one of the chooser's types ("chart", "BRK.B"), it gets the first
// extension of the filter chosen (an index into `wildcard`'s filters).
wxString rvWithChosenExtension(const wxString& typed, const wxString& wildcard, int chosen);

// The chooser's path, with rvWithChosenExtension. The chooser asked about replacing the
// name typed, not the longer one: when a file of that name exists, the user is
// asked here, and "No" gives an empty path, as a cancel does.
wxString rvChosenSavePath(const wxFileDialog& dialog);
