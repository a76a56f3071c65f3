/// A home folder of a developer program's own, so that what the plug-in writes (settings, user
/// presets and samples, library packs, logs) lands in a temporary folder and is gone when the
/// program ends. HOME and the XDG variables point into it while it lives; build it before anything
/// asks for a folder, on the main thread.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

namespace Kivo::hosting {

class TemporaryHome {
public:
    /// `library`, when given, is copied into the default content library, and the records beside
    /// it into the product's data folder; a library that can't be copied throws, as does a home
    /// that can't be made.
    explicit TemporaryHome(const juce::String& purpose, const juce::File& library = {});
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const juce::File& getFolder() const { return folder; }
    /// The default content library inside it.
    juce::File getLibrary() const;

private:
    /// Removes the folder and puts the variables back as they were.
    void leave();

    juce::File folder;
    std::vector<std::optional<std::string>> previous; ///< of the variables, to put back
};

} // namespace Kivo::hosting
