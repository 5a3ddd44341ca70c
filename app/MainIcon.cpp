// Linked into the program itself, so the icon travels with it under its name.
#include "vcl/Resources.h"

#include "ui/MAINICON.xpm"

static const vcl::IconResource mainIcon("MAINICON", MAINICON);
