/*
 * Runs one pop-up list at a time: toggle builds a file filter and a frame over it, and the frame's
 * callbacks lead to save, load or close. The caller supplies the functions that write and read a
 * record, while this class picks the target file, reports errors, rescans after a save and
 * requests the undo snapshot after a load. Closing hides the frame at once but releases it later,
 * so a hidden frame may exist for a while.
 */
#include "ui/pages/layers/modulators/ModulatorPresetList.h"
#include "engine/services/ContentCaches.h"

#include "engine/edits/PartPresets.h"
#include "framework/caches/FilenameCacheFilter.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

namespace {

constexpr char defaultName[] = "0Default";
constexpr int listHeight = 350; ///< of the list and its name field

} // namespace

ModulatorPresetList::ModulatorPresetList(EditorContext& context, juce::String fileExtension,
                                         juce::String heading)
    : editor(context), extension(std::move(fileExtension)), title(std::move(heading)) {}

// The frame holds a reference to the file list, so it has to go first.
ModulatorPresetList::~ModulatorPresetList() {
    frame.reset();
    files.reset();
}

juce::String ModulatorPresetList::displayName(const juce::String& name) {
    return name == defaultName ? juce::String("Default") : name;
}

// A frame that close has hidden but not yet released counts as not showing, so the next toggle
// opens a new one.
bool ModulatorPresetList::isShowing() const {
    return frame != nullptr && frame->isVisible();
}

void ModulatorPresetList::toggle(juce::Component& anchor, Write write, Load load) {
    if (isShowing()) {
        close();
        return;
    }
    auto pool = Kivo::FilenameCachePool::getSharedInstance();
    auto& effects = *editor.getContentCaches().effects;
    if (pool == nullptr)
        return;
    frame.reset(); // before the list that it shows
    // The extension is copied into the filter, and its case is ignored: "A.STEP" passes for
    // ".step".
    files = std::make_unique<Kivo::FilenameCacheFilter>(
        *pool, effects,
        [ext = extension](const juce::String& entry) { return entry.endsWithIgnoreCase(ext); });
    frame = std::make_unique<Kivo::GUI_PresetListboxFrame>(editor.getDialogs(), *files, title,
                                                           listHeight);
    frame->getList().toDisplayName = [](const juce::String& name) { return displayName(name); };
    frame->onClose = [this] { close(); };
    // The write and load functions are copied into the callbacks, since they are needed long after
    // toggle has returned.
    frame->onSave = [this, write](const juce::String& name) { save(name, write); };
    frame->onPresetChosen = [this, load](const juce::File& file) { this->load(file, load); };
    frame->setHeading({});
    frame->showNextTo(anchor, false, true);
}

void ModulatorPresetList::close() {
    if (frame == nullptr)
        return;
    frame->setVisible(false);
    // The frame may be the caller: it goes once the call has returned, and with its list, which
    // lives no longer than the section.
    juce::MessageManager::callAsync(
        [this, owner = std::weak_ptr<bool>(alive), shown = frame.get()] {
            if (owner.lock() == nullptr || frame.get() != shown)
                return;
            frame.reset();
            files.reset();
        });
}

// A name that gives no valid target stops before anything is written. The rescan follows only a
// successful write, and is what lets the cache pick up the new file.
void ModulatorPresetList::save(const juce::String& name, const Write& write) {
    auto& dialogs = editor.getDialogs();
    const auto target = Kivo::parts::userPresetFile(name, extension);
    if (!target) {
        dialogs.showLocalisedDialog(target.error(), "button_ok");
        return;
    }
    if (const auto written = write(*target); !written) {
        dialogs.showLocalisedErrorDialog(written.error(), "button_ok");
        return;
    }
    editor.getContentCaches().effects->scan();
}

// A failed load returns before the snapshot request, so it adds no undo step.
void ModulatorPresetList::load(const juce::File& file, const Load& loadFile) {
    if (const auto loaded = loadFile(file); !loaded) {
        editor.getDialogs().showLocalisedErrorDialog(
            loaded.error(), "button_ok", {}, false, {{"name", file.getFileNameWithoutExtension()}});
        return;
    }
    editor.requestUndoSnapshot(false);
}
