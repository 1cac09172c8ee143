#pragma once
// Turns art ids into the picture files of the "artworks" folder beside the
// program. The first six characters of an id are a prefix and are ignored.
#include <wx/artprov.h>
#include <wx/filename.h>

class ArtProvider : public wxArtProvider {
public:
    ArtProvider();
    // Reads the files of `artDir` instead of the program's own folder.
    explicit ArtProvider(const wxString& artDir);
    ~ArtProvider() override;

protected:
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
    wxIconBundle CreateIconBundle(const wxArtID& id, const wxArtClient& client) override;

private:
    static void addHandlers();

    wxFileName m_artDir;
};
