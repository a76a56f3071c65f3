/// The product's settings, "settings.json", shared by all plug-in instances of the process. For the
/// message thread and the thread that creates instances.
#pragma once

#include "base/files/JsonFile.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

namespace Kivo {

/// Change the fields, then save(). Keys that other software wrote survive a save.
class Settings final : public JsonFile {
public:
    static constexpr float noScale = -1.0f;

    static std::shared_ptr<Settings> getSharedInstance();

    /// Takes the folder that holds the file, and loads it.
    void setFile(const juce::File& folder) override;
    void load() override;
    bool save() override;

    /// The content library that the installer named, else the default one. It may not exist.
    juce::File getLibraryFolder() const;

    /// The version that the installer last put on this machine; empty when unknown.
    juce::String getInstalledVersion() const;

    /// What a host's own keys end in: "Ableton Live 11" gives "abletonlive".
    static juce::String toHostKey(const juce::String& hostDescription);

    juce::File userFolder;       ///< the user's presets, samples and lists
    std::string lastUpdateCheck; ///< ISO 8601 time of the last update notice, or empty
    int8_t defaultFontSize = 28;
    float defaultScale = noScale; ///< of the editor, remembered per host
    bool limitAnimations = false;
    bool hardwareAcceleration = false;
    int64_t crashUploaderLastRun = 0; ///< ms since 1970; 0 = never
    int64_t lastCrashUpload = 0;      ///< ms since 1970; 0 = never

private:
    /// What `userFolder` fell back on because the stored folder is missing, as on an unmounted
    /// disk. It is not saved in that folder's place.
    juce::File standInUserFolder;
};

} // namespace Kivo
