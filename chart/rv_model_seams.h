#pragma once
// The model's own seams: where a lower layer of the model library reaches a
// higher one of it. Installed once at start by the program (app/) and by
// every test, fuzz or benchmark program that uses the model without it:
//  - the global settings (core/) load the default template (chart/);
//  - the drawable registry (analysis/) learns the drawable kinds (chart/);
//  - the change hub (core/) drops the calculator's (analysis/) cached
//    series of a security whose history changed.

class RvDrawableRegistry;

// Installs the three; installing again changes nothing.
void rvInstallModelSeams();

// The chart's drawable kinds, registered in the order that fixes their type
// names' atoms (and so the order of the registry's names).
void rvRegisterDrawableKinds(RvDrawableRegistry& registry);
