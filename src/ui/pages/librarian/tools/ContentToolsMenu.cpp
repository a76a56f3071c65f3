/*
 * Adds the folder tools to a pop-up menu and binds each entry to the selection as it stood when
 * the menu was built. makeContentToolsMenu gives a function that finds the librarian when a menu
 * is being filled and passes it to addContentTools, which takes a ToolSelection and enables the
 * entries by it. The reveal entries turn that selection into a folder on being chosen and give it
 * to the FolderRevealer, while the tool entries run only if the editor still exists.
 */
#include "ui/pages/librarian/tools/ContentToolsMenu.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "engine/OS.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"
#include "ui/pages/librarian/tools/ToolWindows.h"

namespace Kivo::Librarian {
namespace {

constexpr const char* revealProgram = "xdg-open";

/// Started programs, kept until they have ended so that none is left behind unreaped.
std::vector<std::unique_ptr<juce::ChildProcess>>& revealers() {
    // One list for the whole program, shared by the revealers that desktopRevealer hands out.
    static std::vector<std::unique_ptr<juce::ChildProcess>> started;
    return started;
}

} // namespace

FolderRevealer desktopRevealer() {
    return [](const juce::File& folder) {
        auto& started = revealers();
        // Ended programs are cleared only here, so a finished one stays in the list until the next
        // folder is opened.
        std::erase_if(started, [](const auto& process) { return !process->isRunning(); });
        auto process = std::make_unique<juce::ChildProcess>();
        // Flags of 0 ask for neither output stream, since nothing here would read them.
        if (process->start(juce::StringArray{revealProgram, folder.getFullPathName()}, 0))
            started.push_back(std::move(process));
        else
            Logging::log("Cannot open " + folder.getFullPathName() + " with " + revealProgram,
                         LogLevel::error);
    };
}

std::optional<juce::File> presetsFolderToReveal(const ToolSelection& selection) {
    // The first row's kind decides, and for a user's row the whole user presets folder is opened,
    // not the selected folder below it.
    if (selection.firstId.startsWith(PresetKind::user))
        return Paths::folder(Paths::InUserFolder::presets);
    if (selection.folders.isEmpty())
        return std::nullopt;
    // The menu enables revealing for a single folder only, so the first one is the whole
    // selection.
    return childInside(Paths::folder(Paths::InLibrary::presets), selection.folders[0]);
}

std::optional<juce::File> samplesFolderToReveal(OS& engine, const ToolSelection& selection) {
    if (selection.firstId.startsWith(PresetKind::user))
        return Paths::folder(Paths::InUserFolder::samples);
    if (selection.folders.isEmpty())
        return std::nullopt;
    // The sample folder's name comes from the expansion's record, not from the preset folder's
    // name; without a record there is nothing to reveal.
    const auto record =
        engine.getPresetCatalogue().findExpansionByPresetFolder(selection.folders[0]);
    if (!record)
        return std::nullopt;
    return childInside(Paths::folder(Paths::InLibrary::samples), record->sampleFolder);
}

void addContentTools(juce::PopupMenu& menu, OS& engine, const GUI_LibrarianBase& librarian,
                     juce::Component& host, const FolderRevealer& reveal) {
    // Copied into the entries, so a later change of the list's selection does not alter what they
    // act on.
    const auto selection = ToolSelection::of(librarian);
    const juce::Component::SafePointer<juce::Component> editor(&dialogHostOf(host));
    // Each runs after the menu has closed, while the editor may already have gone.
    const auto onEditor = [editor, &engine](auto action) {
        return [editor, &engine, action] {
            if (editor != nullptr)
                action(engine, *editor);
        };
    };

    menu.addSeparator();
    // reveal is copied, as the default argument is a temporary that ends with the call that builds
    // the menu.
    menu.addItem("Reveal Presets", selection.canReveal(), false, [selection, reveal] {
        if (const auto folder = presetsFolderToReveal(selection))
            reveal(*folder);
    });
    menu.addItem("Reveal Samples", selection.canReveal(), false, [selection, reveal, &engine] {
        if (const auto folder = samplesFolderToReveal(engine, selection))
            reveal(*folder);
    });
    menu.addItem("Generate Previews", selection.canGeneratePreviews(), false,
                 onEditor([folders = selection.folders](OS& os, juce::Component& at) {
                     generatePreviews(os, at, folders);
                 }));
    menu.addSeparator();
    // The folder is read even when the entry is disabled; with nothing selected, StringArray gives
    // an empty string for index 0.
    menu.addItem("Batch Process Expansion", selection.canProcessExpansion(), false,
                 onEditor([folder = selection.folders[0]](OS& os, juce::Component& at) {
                     showBatchOptions(os, at, folder);
                 }));
    menu.addItem("Check Presets for Errors", selection.canCheck(), false,
                 onEditor([folders = selection.folders](OS& os, juce::Component& at) {
                     showCheckOptions(os, at, folders);
                 }));
    // This entry and the next stay enabled whatever is selected, so their tools can be handed an
    // empty list.
    menu.addItem("Extract LMR", true, false,
                 onEditor([folders = selection.contentFolders](OS& os, juce::Component& at) {
                     showExportLMR(os, at, folders);
                 }));
    menu.addItem("Generate XP Stats", true, false,
                 onEditor([folders = selection.contentFolders](OS& os, juce::Component& at) {
                     generateXpStats(os, at, folders);
                 }));
}

} // namespace Kivo::Librarian

std::function<void(juce::PopupMenu&)>
makeContentToolsMenu(EditorContext& editor,
                     std::function<Kivo::GUI_LibrarianBase*()> findLibrarian) {
    // The librarian is looked up anew for each menu, so no pointer to it is kept between menus.
    return [&engine = editor.getOS(), find = std::move(findLibrarian)](juce::PopupMenu& menu) {
        auto* librarian = find();
        // The cast gives null both for no librarian and for one that is not a component, and the
        // menu then stays as it was.
        if (auto* component = dynamic_cast<juce::Component*>(librarian))
            Kivo::Librarian::addContentTools(menu, engine, *librarian, *component);
    };
}
