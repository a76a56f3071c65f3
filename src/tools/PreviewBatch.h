/// "Generate Previews": renders the preview of every preset of some folders that has none yet,
/// beside a user preset or in the content's "NKS" folder. Renders with a processor of its own, so
/// the engine plays on. Runs on a tool's own thread.
#pragma once

#include "tools/ToolProgress.h"

#include <juce_core/juce_core.h>

class OS;

namespace Kivo {

/// "User presets", or a path below it, names the user's folders; any other name a content folder.
/// The item progress follows the presets of one folder.
void generatePreviews(OS& engine, const juce::StringArray& folders, ToolProgress& progress,
                      const std::function<bool()>& shouldStop);

/// The preset folder that a name stands for, and where the preview of one of its presets lies;
/// nothing for a name that leads out of its root.
struct PreviewFolder {
    juce::File presets;
    bool isUser = false;

    static std::optional<PreviewFolder> of(const juce::String& name);
    juce::File previewOf(const juce::File& preset) const;
};

} // namespace Kivo
