/*
 * Collects the usable areas of the displays, then picks one and clamps a window's rectangle to it.
 * The fitting works on the list handed in, without asking the system, and falls back on its first
 * entry, which is why the primary display goes to the front.
 */
#include "ui/rv_screen_fit.h"

#include <wx/display.h>

#include <algorithm>

std::vector<wxRect> rvScreenAreas()
{
    std::vector<wxRect> areas;
    const unsigned int count = wxDisplay::GetCount();
    for (unsigned int i = 0; i < count; ++i) {
        const wxDisplay display(i);
        const wxRect area = display.GetClientArea();
        if (area.IsEmpty())
            continue;
        if (display.IsPrimary())
            areas.insert(areas.begin(), area);
        else
            areas.push_back(area);
    }
    return areas;
}

wxRect rvFitToScreens(const wxRect& wanted, const std::vector<wxRect>& screens)
{
    if (screens.empty())
        return wanted;
    const bool placed = !(wanted.x == wxDefaultCoord && wanted.y == wxDefaultCoord);
    const wxRect* screen = &screens.front();
    if (placed) {
        long long most = 0;
        for (const wxRect& candidate : screens) {
            const wxRect common = candidate.Intersect(wanted);
            const long long area = common.IsEmpty() ? 0 : static_cast<long long>(common.width) * common.height;
            if (area > most) {
                most = area;
                screen = &candidate;
            }
        }
    }
    const int smallest = 100;
    wxRect fitted = wanted;
    // The inner minimum keeps the lower bound from exceeding the upper, as std::clamp requires. On
    // a screen 1920 wide, 5000 becomes 1920 and 20 becomes 100.
    fitted.width = std::clamp(wanted.width, std::min(smallest, screen->width), screen->width);
    fitted.height = std::clamp(wanted.height, std::min(smallest, screen->height), screen->height);
    if (placed) {
        // A window 800 wide on a screen from 0 to 1920 starts at 1120 at most.
        fitted.x = std::clamp(wanted.x, screen->x, screen->GetRight() + 1 - fitted.width);
        fitted.y = std::clamp(wanted.y, screen->y, screen->GetBottom() + 1 - fitted.height);
    }
    return fitted;
}
