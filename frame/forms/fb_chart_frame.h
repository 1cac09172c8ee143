#pragma once
// Form of the chart window: the "&Chart" and "&Annotation" menus, kept by the
// frame and shown in the main menu bar while it is active; the window binds
// their commands.

#include "frame/rv_child_frame.h"

class FBChartFrame : public RvChildFrameForMenuTrick {
public:
    FBChartFrame();

protected:
    wxMenu* m_chartMenu = nullptr;
    wxMenu* m_optionsMenu = nullptr;
    wxMenu* m_periodicityMenu = nullptr;
    wxMenu* m_patternMenu = nullptr;
    wxMenu* m_zoomMenu = nullptr;
    wxMenu* m_annotMenu = nullptr;
};
