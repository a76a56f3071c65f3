// The content tools for lumar-shots: the librarian's folder menu with its tools, the two options
// windows, and the progress windows with one bar and with two while previews render.

#include "base/files/Paths.h"
#include "engine/OS.h"
#include "library/tags/ContentProperties.h"
#include "presets/ResetPreset.h"
#include "shots/Settle.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/librarian/FolderItems.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/tools/ToolWindows.h"
#include "ui/widgets/ComponentSearch.h"

#include <functional>

namespace {

constexpr const char* contentFolders[] = {"Warm Pads", "Glass Keys"};
constexpr int presetsPerFolder = 12;

void pump(int milliseconds) {
    shots::settle(milliseconds);
}

Kivo::ModalDialog* shownDialog(juce::Component& parent) {
    std::vector<Kivo::ModalDialog*> dialogs;
    Kivo::collectIn(parent, dialogs);
    for (auto* dialog : dialogs)
        if (dialog->isShowing())
            return dialog;
    return nullptr;
}

void deletePreviews() {
    for (const auto* folder : contentFolders)
        Kivo::Paths::folder(Kivo::Paths::InLibrary::nks).getChildFile(folder).deleteRecursively();
}

} // namespace

void writeContentToolFiles(OS& engine) {
    const auto saved = std::make_unique<OS_PRESET>(engine.image());
    auto document = juce::String("[");
    for (int id = 1; const auto* folder : contentFolders) {
        const auto presets =
            Kivo::Paths::folder(Kivo::Paths::InLibrary::presets).getChildFile(folder);
        presets.createDirectory();
        for (int i = 0; i < presetsPerFolder; ++i) {
            {
                const std::scoped_lock held(engine);
                Kivo::resetPreset(engine.image(), false);
                engine.image().layers[0].properties.enabled = 1;
                engine.image().layers[0].sources.plays[0] = 1;
                engine.image().oscillatorNames[0].path.assign("OSC/BASIC_SAW");
            }
            engine.saveFxpFile(presets.getChildFile("PD Pad " + juce::String(i + 1) + ".fxp"));
        }
        Kivo::Paths::folder(Kivo::Paths::InLibrary::samples)
            .getChildFile(juce::String(folder) + " Samples")
            .createDirectory();
        document << (id > 1 ? "," : "") << R"({"id": )" << id << R"(, "name": ")" << folder
                 << R"(", "logo": "logo", "preset_folders": ")" << folder
                 << R"(", "sample_folder": ")" << folder << R"( Samples"})";
        ++id;
    }
    // The records of a library of the user's own stay, with these beside them.
    const auto records =
        Kivo::Paths::productDataFolder().getChildFile(Kivo::contentPropertiesFileName);
    auto existing = juce::JSON::parse(records.loadFileAsString());
    auto ours = juce::JSON::parse(document + "]");
    if (auto* list = existing.getArray(); list != nullptr && ours.getArray() != nullptr) {
        for (const auto& record : *ours.getArray())
            if (!list->contains(record))
                list->add(record);
        ours = existing;
    }
    records.replaceWithText(juce::JSON::toString(ours));
    engine.getPresetCatalogue().loadContentProperties();
    const std::scoped_lock held(engine);
    engine.image() = *saved;
    engine.update();
}

void writeContentToolStates(LumarEditor& editor, OS& engine,
                            const std::function<void(const juce::String&)>& show,
                            const std::function<void(const juce::String&)>& showAtOnce) {
    editor.showPage(PageId::librarian);
    pump(300);
    std::vector<GUI_LibFolders::GUI_FolderItem*> items;
    Kivo::collectIn(editor, items);
    GUI_LibFolders::GUI_FolderItem* content = nullptr;
    for (auto* item : items)
        if (item->getEntry().id == juce::String("dir/") + contentFolders[0])
            content = item;
    if (content == nullptr)
        throw std::runtime_error("the librarian lists no content folder");
    // The right click below chooses the folder, which the instance keeps as the user's choice:
    // the next skin's and scale's pictures start from the folders chosen before it.
    std::vector<GUI_LibFolders*> folderLists;
    Kivo::collectIn(editor, folderLists);
    if (folderLists.empty())
        throw std::runtime_error("the librarian shows no folder list");
    auto& folders = *folderLists.front();
    const auto chosenBefore = folders.getSelectedRecords();

    // A right click, as the user gives it, selects the folder and opens its menu.
    const auto centre = content->getLocalBounds().getCentre().toFloat();
    juce::Desktop::setMousePosition(content->localPointToGlobal(centre.toInt()));
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent click(juce::Desktop::getInstance().getMainMouseSource(), centre,
                                 juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), 0.0f,
                                 0.0f, 0.0f, 0.0f, 0.0f, content, content, now, centre, now, 1,
                                 false);
    content->mouseUp(click);
    pump(300);
    show("librarian-tools-menu");
    shots::dismissMenus();

    auto& host = Kivo::dialogHostOf(*content);
    Kivo::Librarian::showBatchOptions(engine, host, contentFolders[0]);
    pump(200);
    show("tools-batch-options");
    if (auto* dialog = shownDialog(host))
        dialog->resultHandler(0);
    Kivo::Librarian::showCheckOptions(engine, host, {contentFolders[0], contentFolders[1]});
    pump(200);
    show("tools-check-options");
    // The longest choice, which has to show whole.
    if (auto* dialog = shownDialog(host))
        if (auto* rendering = dialog->getComboBox("rendering")) {
            rendering->setSelectedItemIndex(1, juce::dontSendNotification);
            show("tools-check-options-render");
        }
    if (auto* dialog = shownDialog(host))
        dialog->resultHandler(0);
    pump(200);

    for (const auto& [folders, what] :
         {std::pair{juce::StringArray{contentFolders[1]}, "tools-progress-one-bar"},
          std::pair{juce::StringArray{contentFolders[0], contentFolders[1]},
                    "tools-progress-two-bars"}}) {
        deletePreviews();
        Kivo::Librarian::generatePreviews(engine, host, folders);
        // Pictured as soon as the window shows, before the loop can take the tool's last report,
        // which closes it; the bars show a fixed share done.
        shots::waitFor([&] { return shownDialog(host) != nullptr; }, "the tool's progress");
        showAtOnce(what);
        shots::waitFor([] { return Kivo::Librarian::countToolWindows() == 0; }, "the tool's end");
    }
    deletePreviews();
    folders.selectRecords(chosenBefore);
    pump(200);
}
