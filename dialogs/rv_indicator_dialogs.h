#pragma once
// Installs the indicator, drawable and pattern dialogs: the configure
// handlers of indicators and patterns, and the indicator selection and
// zigzag configuration of the user-interface handlers.

void rvInstallIndicatorDialogs();

class RvPattern;
// The configure handler of the patterns, by the pattern's class.
bool rvConfigurePattern(RvPattern& pattern);
