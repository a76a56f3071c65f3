/*
 * Starts the user from a built-in sound and signs it as their own. A template is looked up among
 * the embedded resources, decoded, checked to be a single preset and handed to the preset worker
 * with a function that edits the image. The reset to the init sound passes on the same signing
 * function, so both routes write the same author and folder texts. The author comes from the
 * system's account record, shortened when it is long.
 */
#include "ui/pages/header/PresetTemplates.h"

#include "base/Logging.h"
#include "base/product/Resources.h"
#include "engine/AsyncPresetIO.h"
#include "engine/OS.h"
#include "engine/edits/InitSound.h"
#include "framework/ProgramFile.h"
#include "library/PresetPath.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace Kivo {
namespace {

constexpr PresetTemplate templates[]{
    {"1 OSC", "LD 1OSC.fxp"},
    {"2 OSC", "LD 2OSC.fxp"},
    {"2 OSC X", "LD 2OSC X.fxp"},
    {"3 OSC", "LD 3OSC.fxp"},
    {"3 OSC + Layers", "LD 3OSC Layers.fxp"},
    {"1 WT", "LD 1WT.fxp", true},
    {"2 WT", "LD 2WT.fxp"},
    {"2 OSC + 2 WT", "LD 2OSC + 2WT.fxp"},
    {"3 WT + OSC", "LD 3WT + OSC.fxp"},
};

constexpr int longNameLength = 16;
constexpr char userExpansionText[] = "User Preset";

/// What a sound that the user starts from carries: the user's name and no content pack. Written
/// before the load's undo step is stored, so that a redo brings the texts back with the sound.
void signAsUsersOwn(OS_PRESET& image) {
    image.properties.author.assign(shortenAuthorName(getUserDisplayName()));
    image.properties.folder.assign(userExpansionText);
}

} // namespace

std::span<const PresetTemplate> getPresetTemplates() {
    return templates;
}

juce::String getUserDisplayName() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system names no limit; 16384 bytes are used then. The strings of
    // the passwd entry lie in this buffer, so it must live until the name has been copied.
    std::vector<char> buffer(size_t(suggested > 0 ? suggested : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A user without an account record is no error to getpwuid_r: it returns 0 and leaves found
    // null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_gecos == nullptr)
        return {};
    // The first of the comma-separated fields is the full name.
    return juce::String::fromUTF8(found->pw_gecos).upToFirstOccurrenceOf(",", false, false).trim();
}

juce::String shortenAuthorName(const juce::String& name) {
    if (name.length() < longNameLength)
        return name;
    const int blank = name.indexOfChar(' ');
    // "Alexandria Example" has 18 characters and becomes "A.Example". A long name without a blank
    // is cut to its initial and the full stop.
    return name.substring(0, 1) + "." + (blank < 0 ? juce::String() : name.substring(blank + 1));
}

juce::File getDefaultPresetFile(const juce::String& presetId) {
    if (presetId.isEmpty())
        return {};
    const auto file = PresetPath::getPresetFile(presetId);
    return file.existsAsFile() ? file : juce::File();
}

bool resetToSawInit(OS& engine, AsyncPresetIO& worker) {
    return resetToInitSound(engine, worker, signAsUsersOwn);
}

bool loadPresetTemplate(OS& engine, AsyncPresetIO& worker, const PresetTemplate& entry) {
    if (worker.isBusy())
        return false;
    const auto* resource = findResource(entry.resource);
    // A missing resource is turned into an error result, so that it shares the log entry below
    // with a file that fails to decode.
    const auto program = resource == nullptr
                             ? Result<ProgramFile>(Error{"the template is not built in"})
                             : decodeProgramFile(resource->bytes(), engine.getPluginInfo());
    if (!program || !program->isPreset) {
        Logging::log(juce::String("The template ") + entry.resource + " could not be read: " +
                         (program ? juce::String("it holds a bank") : program.error()),
                     LogLevel::error);
        return false;
    }
    // Read before the replacement and put back only if that succeeded, so the worker goes on
    // naming the file that was current before the template.
    const auto previousFile = worker.getPresetFile();
    const bool replaced = worker.replacePresetNow(program->chunk, [](OS_PRESET& image) {
        image.properties.initialName.clear();
        signAsUsersOwn(image);
    });
    if (replaced)
        worker.setPresetFile(previousFile);
    return replaced;
}

} // namespace Kivo
