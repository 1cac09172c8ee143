// The program's entry: the toolkit's main creates the one application object.
#include "core/rv_application.h"

wxIMPLEMENT_APP(RvApplication);
