#pragma once
// Installs the configure handlers of indicators and patterns, through which
// the model opens their dialogs.

void rvInstallIndicatorDialogs();

class RvPattern;
// The configure handler of the patterns, by the pattern's class.
bool rvConfigurePattern(RvPattern& pattern);

class wxWindow;
struct RvZigZagPatternConfig;

// The zigzag configuration of a new detector: true when confirmed (the
// configuration then holds the user's choice).
bool rvConfigureZigzag(wxWindow* parent, RvZigZagPatternConfig& config);
