// The header's preset menu: saving into the user's folder or a content folder, the resets, the
// templates and going back to the stored file.

#include "engine/AsyncPresetIO.h"
#include "services/Preferences.h"
#include "ui/editor/EditorContext.h"
#include "ui/pages/header/GUI_Header.h"
#include "ui/pages/header/PresetTemplates.h"

namespace {

/// What the front panel does for the entries that only send it a message.
struct MessageEntry {
    const char* text;
    const char* message;
    // Null means that the entry can always be chosen.
    bool (EditorContext::*enabled)() = nullptr;
    bool separatorAfter = false;
};

// The folder and the expansion entry send the same message and differ only in the condition that
// enables them.
constexpr MessageEntry saveEntries[]{
    {"Save user preset", "save_preset"},
    {"Save folder preset", "save_exp_preset", &EditorContext::isEditableContentFolderSelected,
     true},
    {"Save expansion preset", "save_exp_preset", &EditorContext::isContentFolderSelected},
    {"Save expansion bank", "save_exp_bank", &EditorContext::isContentFolderSelected, true},
};

} // namespace

juce::PopupMenu GUI_Header::makePresetMenu() {
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    const auto send = [this](const char* message) {
        // The action runs after this method has returned, when the header may be gone, hence the
        // SafePointer. The message is kept as a bare pointer, so it must be a string literal or
        // live as long as one.
        return [safe = juce::Component::SafePointer(this), message] {
            if (safe != nullptr)
                safe->sendActionMessage(message);
        };
    };

    for (const auto& entry : saveEntries) {
        juce::PopupMenu::Item item(entry.text);
        item.setEnabled(entry.enabled == nullptr || (editor.*entry.enabled)());
        item.setAction(send(entry.message));
        menu.addItem(item);
        if (entry.separatorAfter)
            menu.addSeparator();
    }

    // The entries below that use the worker call it directly and hold references, so the worker
    // and the editor context must outlive an open menu.
    auto& worker = editor.getPresetIO();
    menu.addItem("Reset to saw init",
                 [&context = editor, &worker] { Kivo::resetToSawInit(context.getOS(), worker); });
    // Looked up once per opening and copied into the action. An empty file greys the entry out.
    const auto defaultPreset =
        Kivo::getDefaultPresetFile(editor.getPreferences().defaultPreset.get());
    menu.addItem("Reset to default preset", defaultPreset != juce::File(), false,
                 [&context = editor, &worker, defaultPreset] {
                     // The worker may have become busy since the menu opened. Testing before the
                     // overlay is shown keeps it from appearing for a load that never starts.
                     if (worker.isBusy())
                         return;
                     context.showLoadingOverlay();
                     worker.loadPreset(defaultPreset);
                 });

    juce::PopupMenu templates;
    for (const auto& entry : Kivo::getPresetTemplates()) {
        if (entry.separatorBefore)
            templates.addSeparator();
        // The reference to the entry stays valid after the loop, because it points into a static
        // table.
        templates.addItem(entry.menuText, [&context = editor, &worker, &entry] {
            Kivo::loadPresetTemplate(context.getOS(), worker, entry);
        });
    }
    menu.addSubMenu("Load preset template", templates);
    menu.addSeparator();
    menu.addItem("Reload preset", send("revert_preset"));
    return menu;
}

void GUI_Header::showPresetMenu() {
    menu.setToggleState(false, juce::dontSendNotification);
    // With a parent component the menu is drawn inside the plugin window; without one it gets a
    // desktop window of its own.
    auto options = juce::PopupMenu::Options().withTargetComponent(&menu);
    if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(window);
    makePresetMenu().showMenuAsync(options);
}
