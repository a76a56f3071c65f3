/// The settings that a new instance, and a bank that lacks some, start from. Not for the audio
/// thread.
#pragma once

#include "framework/Settings.h"
#include "model/preset/Instance.h"
#include "services/Preferences.h"

namespace Kivo {

/// The records' own defaults, but for what the user has chosen to start with.
InstanceRecords makeInstanceDefaults(const Preferences& preferences, const Settings& settings);

} // namespace Kivo
