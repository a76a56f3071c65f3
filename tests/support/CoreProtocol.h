/// The X server's core protocol, for tests that speak to the server past the toolkit, without the
/// names of it that the toolkit's own classes use too.
#pragma once

#include <X11/Xlib.h>
#undef KeyPress
#undef Bool
#undef Status
#undef None
