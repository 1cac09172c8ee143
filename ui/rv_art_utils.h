#pragma once
// Small bitmap functions shared by the main window, the chart windows and
// the toolbars: art by id, bitmaps on a coloured background, menu item art.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

class wxMenu;

// The art client of the program's own pictures.
extern const char* const RvArtClient;

// A new bitmap of the same size filled with the colour, the source drawn over it.
wxBitmap bitmapOnColour(const wxBitmap& bitmap, const wxColour& colour);

// Gives a menu item the art of an id (default size). A missing picture or
// item changes nothing. GTK takes a bitmap only before the item is in its
// menu, so the item is taken out and put back at its place. GTK shows one
// picture per item and none on check and radio items: those (`checkable`)
// keep their check mark alone.
void setMenuItemArt(const char* artId, int itemId, wxMenu* menu, bool checkable);

// The art provider's bitmap and icon for an id, client and size. When no file
// answers, the toolkit's "missing image" picture of the size (16 x 16 for the
// default size), never an invalid one, so that a tool can always be added.
wxBitmap getArtBitmap(const wxString& artId, const wxString& client, const wxSize& size);
wxIcon getArtIcon(const wxString& artId, const wxString& client, const wxSize& size);
// The icons of an id's icon file; an empty bundle (the window keeps its icon)
// when there is none, never the toolkit's assertion on an invalid icon.
wxIconBundle getArtIconBundle(const wxString& artId, const wxString& client);
