/// Reads the "defaults" section of a skin definitions document. For the message thread.
#pragma once

#include "base/files/JsonFile.h"
#include "ui/graphics/GUI_LookAndFeel.h"

namespace Kivo {

/// Sets every font style and corner, and the dial styles that the document names. A value of the
/// wrong type is logged and ends the reading; what came before it stays.
void applySkinDefaults(const Json& definitions, GUI_LookAndFeel& look);

} // namespace Kivo
