/// The one thing that the editor tells the user as it opens or after a load. Message thread.
#pragma once

#include <juce_core/juce_core.h>

#include <map>

class OS;

struct StartupNotice {
    enum class Kind { none, dialog, oneTimeHint };

    Kind kind = Kind::none;
    juce::String key;                                ///< of the dialog's texts
    std::map<juce::String, juce::String> parameters; ///< for the placeholders in them
};

namespace Kivo {

/// Chooses the most pressing notice, and remembers which have been shown.
class StartupNotices {
public:
    StartupNotice next(OS& engine);

private:
    bool folderNoticeShown = false;
};

} // namespace Kivo
