/// How the process's preview renderer plays a preset: on a headless instance of the product, which
/// stands above these services. Defined beside the maker of those instances, in
/// engine/PreviewProcessor.cpp. For the renderer's thread.
#pragma once

#include "library/previews/PresetPreviews.h"

namespace Kivo {

PresetPreviews::Hooks previewHooks();

} // namespace Kivo
