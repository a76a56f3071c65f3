/*
 * Moves the user's settings between a JSON document and plain fields. load fills the fields, with
 * a default for each missing key, and save copies them back before JsonFile stores the document,
 * so a changed field is not kept until save runs. The library folder and the installed version
 * have no field here: their getters read the document, and save does not set them.
 */
#include "framework/Settings.h"

#include "base/SharedInstance.h"
#include "base/files/Paths.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Kivo {
namespace {

namespace Key {
constexpr auto userFolder = "/user_folder";
constexpr auto libraryFolder = "/library_folder";
constexpr auto installedVersion = "/version";
constexpr auto lastUpdateCheck = "/last-update-check";
constexpr auto hardwareAcceleration = "/ui/hardwareAcceleration";
constexpr auto limitAnimations = "/ui/limitAnimations";
constexpr auto fontSize = "/ui/default-font-size";
constexpr auto scale = "/ui/default-scale";
constexpr auto lastCrashUpload = "/lastCrashUpload";
constexpr auto crashUploaderLastRun = "/crashUploaderLastRun";

juce::String scaleInThisHost() {
    return juce::String(scale) + "-" +
           Settings::toHostKey(juce::PluginHostType().getHostDescription());
}
} // namespace Key

constexpr int8_t fontSizeWhenUnset = 20;

} // namespace

std::shared_ptr<Settings> Settings::getSharedInstance() {
    return sharedInstance<Settings>();
}

juce::String Settings::toHostKey(const juce::String& hostDescription) {
    // Digits, spaces and punctuation go, so "My Host 2.1" and "My Host 3" both become "myhost" and
    // share one scale.
    return hostDescription.toLowerCase().retainCharacters("abcdefghijklmnopqrstuvwxyz");
}

void Settings::setFile(const juce::File& folder) {
    JsonFile::setFile(childInside(folder, "settings.json").value_or(juce::File()));
}

void Settings::load() {
    JsonFile::load();

    const auto storedPath = getString(Key::userFolder, {});
    const auto storedFolder = fileAtAbsolutePath(storedPath);
    const bool present = storedFolder.isDirectory();
    userFolder = present ? storedFolder : Paths::productDataFolder();
    // Set only when a path is stored but its folder is absent, as with an unplugged drive. The
    // data folder then serves for now, and save can tell it from a folder that was chosen.
    standInUserFolder = present || storedPath.isEmpty() ? juce::File() : userFolder;

    lastUpdateCheck = getUtf8(Key::lastUpdateCheck, "");
    hardwareAcceleration = getBool(Key::hardwareAcceleration, true);
    limitAnimations = getBool(Key::limitAnimations, false);
    defaultFontSize = getInt8(Key::fontSize, fontSizeWhenUnset);
    defaultScale = getFloat(Key::scaleInThisHost(), noScale);
    // A host without a scale of its own takes the general one, which is the scale last saved in
    // any host.
    if (juce::exactlyEqual(defaultScale, noScale))
        defaultScale = getFloat(Key::scale, noScale);
    lastCrashUpload = getInt64(Key::lastCrashUpload, 0);
    crashUploaderLastRun = getInt64(Key::crashUploaderLastRun, 0);
}

bool Settings::save() {
    if (userFolder != standInUserFolder) {
        setString(Key::userFolder, userFolder.getFullPathName());
        standInUserFolder = juce::File();
    }
    setUtf8(Key::lastUpdateCheck, lastUpdateCheck);
    setInt8(Key::fontSize, defaultFontSize);
    setFloat(Key::scale, defaultScale);
    setFloat(Key::scaleInThisHost(), defaultScale);
    setBool(Key::hardwareAcceleration, hardwareAcceleration);
    setBool(Key::limitAnimations, limitAnimations);
    setInt64(Key::lastCrashUpload, lastCrashUpload);
    setInt64(Key::crashUploaderLastRun, crashUploaderLastRun);
    return JsonFile::save();
}

juce::File Settings::getLibraryFolder() const {
    const auto path = getString(Key::libraryFolder, {});
    // Only an empty path gives the default; unlike in load, a folder that is absent is not
    // replaced here.
    return path.isEmpty() ? Paths::defaultLibraryFolder() : fileAtAbsolutePath(path);
}

juce::String Settings::getInstalledVersion() const {
    return getString(Key::installedVersion, {});
}

} // namespace Kivo
