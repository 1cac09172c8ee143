#pragma once
// The manuals: the user manual and the indicator manual, shown in the
// toolkit's help viewer.

#include <wx/string.h>

class RvIndicator;

namespace RvUtils {

// Opens the user manual at a topic ("topics/x.htm#anchor"); null opens the
// contents. Does nothing, silently, when the manual cannot be read.
void showHelp(const char* topic);

// Opens the indicator manual at the indicator's page; null opens the contents.
void showIndicatorHelp(const RvIndicator* indicator);

// The page of an indicator in the indicator manual:
// topics/<group, lower case, blanks as _>/<name, lower case>.htm
wxString indicatorHelpTopic(const RvIndicator* indicator);

}  // namespace RvUtils
