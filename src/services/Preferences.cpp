/*
 * Moves the preferences between a JSON document and the fields of one shared object. A single
 * table pairs keys with members; load() and save() both walk it, and small overloads hide whether
 * a field is plain, atomic or guarded. Loading parses the file into the document, then fills the
 * fields from it, with defaults for absent keys. Saving rebuilds the document from the fields.
 * Both hold the recursive mutex throughout, and the guarded fields lock it again inside.
 */
#include "services/Preferences.h"

#include "base/Logging.h"
#include "base/SharedInstance.h"
#include "base/files/Paths.h"
#include "model/FixedText.h"

#include <mutex>
#include <type_traits>
#include <utility>

using namespace Kivo;

namespace {

// A list item that contains this character would come back as two.
constexpr char listSeparator[] = "|";
constexpr size_t skinNameSize = 64; ///< bytes, as in the instance records

// A field without a line here is neither loaded nor saved. The keys are the file's format, so
// renaming one makes a stored choice fall back to its default.
void forEachField(auto&& visit) {
    visit("/midi/preset-select", &Preferences::midiPresetSelect);
    visit("/midi/volume-expression", &Preferences::midiVolumeExpression);
    visit("/midi/cc", &Preferences::midiCC);
    visit("/midi/middleC", &Preferences::middleCOctave);
    visit("/midi/map", &Preferences::midiMap);
    visit("/files/confirm-file-ops", &Preferences::confirmFileOps);
    visit("/files/split-meta-data", &Preferences::splitMetaData);
    visit("/files/sort-by-name", &Preferences::sortByName);
    visit("/files/default-preview", &Preferences::defaultPreview);
    visit("/files/default-preview-volume", &Preferences::defaultPreviewVolume);
    visit("/ui/defaultGroupExpanded", &Preferences::defaultGroupExpanded);
    visit("/ui/defaultGroupIcons", &Preferences::defaultGroupIcons);
    visit("/ui/default-skin", &Preferences::defaultSkin);
    visit("/ui/default-retro-skin", &Preferences::defaultRetroSkin);
    visit("/ui/singleClickPresetLoad", &Preferences::singleClickPresetLoad);
    visit("/ui/startRetro", &Preferences::startRetro);
    visit("/ui/keyboardExpanded", &Preferences::keyboardExpanded);
    visit("/ui/key-hook-mode", &Preferences::keyHookMode);
    visit("/ui/unbounded-mouse", &Preferences::unboundedMouse);
    visit("/ui/accessibleKeyboard", &Preferences::accessibleKeyboard);
    visit("/ui/colourSelectorParam", &Preferences::colourSelectorParam);
    visit("/ui/librarian-header-order", &Preferences::librarianHeaderOrder);
    visit("/ui/favoriteEditorExpansions", &Preferences::favoriteEditorExpansions);
    visit("/ui/defaultPreset", &Preferences::defaultPreset);
    visit("/ui/overlayAlpha", &Preferences::overlayAlpha);
    visit("/arp/mode", &Preferences::arpMode);
}

// A field's value, however the field is kept.

template <typename T>
T valueOf(const T& field) {
    return field;
}

// An atomic cannot be copied, so the general template would not compile for it.
bool valueOf(const std::atomic<bool>& field) {
    return field;
}

template <typename T>
T valueOf(const Preferences::Guarded<T>& field) {
    return field.get();
}

/// Leaves an unchanged number untouched, as an open editor may be reading it.
template <typename Field, typename T>
void assign(Field& field, T value) {
    if (field != value)
        field = value;
}

template <typename T>
void assign(Preferences::Guarded<T>& field, T value) {
    field.set(std::move(value));
}

// The type of the default picks the getter. A list ignores its default: an absent key gives an
// empty list.
template <typename T>
T read(const JsonFile& file, const char* key, const T& missing) {
    // This test comes before the integral one because bool counts as an integral type as well.
    if constexpr (std::is_same_v<T, bool>)
        return file.getBool(key, missing);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<T>(file.getInt(key, missing));
    else if constexpr (std::is_same_v<T, float>)
        return file.getFloat(key, missing);
    else if constexpr (std::is_same_v<T, juce::String>)
        return file.getString(key, missing);
    else if constexpr (std::is_same_v<T, juce::StringArray>)
        return juce::StringArray::fromTokens(file.getString(key, {}), listSeparator, {});
    else
        return file.getJson(key, missing);
}

// A list becomes one joined string, the form that read() splits again.
template <typename T>
Json toJson(const T& value) {
    if constexpr (std::is_same_v<T, juce::String>)
        return value.toStdString();
    else if constexpr (std::is_same_v<T, juce::StringArray>)
        return toJson(value.joinIntoString(listSeparator));
    else
        return value;
}

/// Every instance reads the file, several times; a damaged one is worth a line only once in a
/// process, and again when it has been written since. A read that finds the file sound, or gone,
/// forgets the damage, so that the same damage made again is told again.
class DamageReports {
public:
    // Compares path and content with the last report and stores them in the same locked step, so
    // of two threads that find the same damage one reports it. The file is read before the lock is
    // taken.
    static bool isNew(const juce::File& file) {
        const auto stamp =
            file.getFullPathName() + "@" + juce::String(file.loadFileAsString().hashCode64());
        const std::scoped_lock lock(mutex);
        return std::exchange(lastReported, stamp) != stamp;
    }

    static void forget() {
        const std::scoped_lock lock(mutex);
        lastReported.clear();
    }

private:
    static inline std::mutex mutex;
    static inline juce::String lastReported;
};

} // namespace

std::shared_ptr<Preferences> Preferences::getInstance() {
    return sharedInstance<Preferences>();
}

void Preferences::setFile(const juce::File& folder) {
    const std::scoped_lock lock(mutex);
    JsonFile::setFile(childInside(folder, "preferences.json").value_or(juce::File()));
}

void Preferences::readDocument() {
    // Cleared first, so that a missing or damaged file leaves no old values behind for load() to
    // find.
    clear();
    if (!getFile().existsAsFile()) {
        DamageReports::forget();
        return;
    }

    auto document = readJsonFile(getFile());
    if (document.ok() && document->is_object()) {
        DamageReports::forget();
        setJson({}, std::move(*document));
    } else if (DamageReports::isNew(getFile()))
        Logging::log("Ignoring damaged " + getFile().getFullPathName() + " " + document.error(),
                     LogLevel::warning);
}

void Preferences::load() {
    const std::scoped_lock lock(mutex);
    readDocument();

    // A fresh object supplies the defaults for absent keys. Two of them differ from the members'
    // initial values: "retro-white" instead of "white", and 0.5 instead of 0. Confirmation
    // defaults to off only if both of the older switches are stored as false.
    Preferences missing;
    missing.defaultRetroSkin.set("retro-white");
    missing.overlayAlpha = 0.5f;
    // Earlier versions had a switch for each kind of warning.
    missing.confirmFileOps =
        getBool("/files/overwrite-warnings", true) || getBool("/files/delete-warnings", true);

    forEachField([&](const char* key, auto field) {
        assign(this->*field, read(*this, key, valueOf(missing.*field)));
    });

    // Passes both names through the 64-byte text, so that they hold no more than an instance
    // record can.
    for (auto* skin : {&defaultSkin, &defaultRetroSkin})
        skin->set(FixedText<skinNameSize>(skin->get().toRawUTF8()).toString());

    constexpr int8_t retiredArpMode = 2;
    // A stored 2 is used as 1; the file keeps its 2 until the next save().
    if (arpMode == retiredArpMode)
        arpMode = 1;
}

bool Preferences::save() {
    const std::scoped_lock lock(mutex);
    // Drops keys that the table lacks, among them the two older warning switches.
    clear();
    forEachField([&](const char* key, auto field) { setJson(key, toJson(valueOf(this->*field))); });
    return JsonFile::save();
}
