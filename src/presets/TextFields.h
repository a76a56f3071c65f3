/// Ends every text field of a record with a zero, as each reader does once it has copied a file's
/// bytes. For any thread that owns the record.
#pragma once

#include "model/preset/Instance.h"
#include "model/preset/Preset.h"

namespace Kivo {

void terminateTexts(FX_GROUP_PRESET& group);
void terminateTexts(OS_PRESET& image);
void terminateTexts(InstanceRecords& records);

} // namespace Kivo
