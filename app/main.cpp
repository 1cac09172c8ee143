// The program's entry: the toolkit's main creates the one application object.
#include "app/rv_application.h"

wxIMPLEMENT_APP(RvApplication);
