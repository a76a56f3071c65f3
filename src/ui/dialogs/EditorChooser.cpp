#include "ui/dialogs/EditorChooser.h"

#include "ui/dialogs/EditorCover.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {
namespace {

constexpr int folderNameWidth = 268, folderNameHeight = 28; // pixels
constexpr float folderNameFontHeight = 16.0f;
/// The buttons of the new folder's question, in their order.
enum FolderButton { cancelFolder, createFolder };

} // namespace

/// The toolkit's chooser box on a cover of the dialog host, whose buttons answer here in place of
/// ending a modal state, and whose questions are the editor's own dialogs on that cover.
class EditorChooser::Box final : public EditorCover {
public:
    Box(EditorChooser& owner, juce::Component& covered, int flags)
        : EditorCover(covered), owner(owner),
          filter((flags & juce::FileBrowserComponent::canSelectFiles) != 0 ? owner.patterns
                                                                           : juce::String(),
                 (flags & juce::FileBrowserComponent::canSelectDirectories) != 0 ? "*" : "", {}),
          browser(flags, owner.start, &filter, nullptr),
          warnAboutOverwriting((flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0) {
        dialog = std::make_unique<juce::FileChooserDialogBox>(
            owner.title, juce::String(), browser, false,
            browser.findColour(juce::AlertWindow::backgroundColourId), this);
        // Dimmed, as behind the editor's own dialogs: the editor takes no clicks meanwhile.
        setTint(Modal::getOverlayTint());
        dialog->centreWithDefaultSize(nullptr);
        rewireButtons();
        // The toolkit's browser starts listing its folder before its list listens to the listing,
        // and a listing that ends in between is never shown: the folder looks empty. Listing it
        // again now that the list listens always ends in a message that the list hears.
        browser.refresh();
        folderName.setSize(folderNameWidth, folderNameHeight);
        folderName.setFont(getFontFor(*this, FontWeight::medium, folderNameFontHeight));
        folderName.setJustification(juce::Justification::centredLeft);
        folderName.onReturnKey = [this] { answerFolderName(createFolder); };
        folderName.onEscapeKey = [this] { answerFolderName(cancelFolder); };
        toFront(true);
        browser.grabKeyboardFocus();
    }

    ~Box() override {
        question.reset();
        dialog.reset();
    }

private:
    /// The box's own buttons end a modal state that is never entered, and "new folder" asks
    /// through the toolkit's alert window, which is modal: "ok", "cancel" and "new folder", in the
    /// order that the box lays them out after its browser, answer here instead.
    void rewireButtons() {
        std::vector<juce::TextButton*> buttons;
        if (auto* content = dialog->getContentComponent())
            for (auto* child : content->getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*>(child))
                    buttons.push_back(button);
        constexpr size_t okAt = 0, cancelAt = 1, newFolderAt = 2;
        if (buttons.size() > cancelAt) {
            buttons[okAt]->onClick = [this] { confirm(); };
            buttons[cancelAt]->onClick = [this] { owner.answer({}); };
        }
        if (buttons.size() > newFolderAt)
            buttons[newFolderAt]->onClick = [this] { askForNewFolder(); };
    }

    /// Shows one question of the box at a time, over the box and the editor that it covers.
    void ask(const juce::String& title, const juce::String& message,
             const juce::StringArray& buttonNames, std::function<void(int)> onAnswer,
             juce::Component* field = nullptr) {
        question = std::make_unique<ModalDialog>(title, message, buttonNames);
        if (field != nullptr)
            question->addComponent(field, true);
        auto* host = getCovered();
        question->show(host != nullptr ? *host : *this, std::move(onAnswer));
    }

    void confirm() {
        juce::Array<juce::File> chosen;
        for (int index = 0; index < browser.getNumSelectedFiles(); ++index)
            chosen.add(browser.getSelectedFile(index));
        if (chosen.isEmpty())
            return;
        if (!warnAboutOverwriting || !browser.isSaveMode() || !chosen[0].exists())
            return owner.answer(chosen);
        constexpr int overwrite = 0;
        ask(TRANS("File already exists"),
            TRANS("There's already a file called: FLNM")
                    .replace("FLNM", chosen[0].getFullPathName()) +
                "\n\n" + TRANS("Are you sure you want to overwrite it?"),
            {TRANS("Overwrite"), TRANS("Cancel")}, [this, chosen](int pressed) {
                if (pressed == overwrite)
                    owner.answer(chosen);
            });
    }

    void askForNewFolder() {
        const auto parent = browser.getRoot();
        if (!parent.isDirectory())
            return;
        folderName.clear();
        ask(
            TRANS("New Folder"), TRANS("Please enter the name for the folder"),
            {TRANS("Cancel"), TRANS("Create Folder")},
            [this, parent](int pressed) {
                if (pressed == createFolder)
                    makeFolder(parent, folderName.getText());
            },
            &folderName);
        folderName.grabKeyboardFocus();
    }

    /// The keys of the name's field answer as the buttons do.
    void answerFolderName(FolderButton button) {
        if (question == nullptr || !question->isOpen())
            return;
        // A copy: the answer closes the question.
        if (auto handler = question->resultHandler)
            handler(button);
    }

    /// The name is one that the user typed: made legal, as any typed file name.
    void makeFolder(const juce::File& parent, const juce::String& typed) {
        const auto name = juce::File::createLegalFileName(typed.trim());
        if (name.isEmpty())
            return;
        if (!parent.getChildFile(name).createDirectory())
            return ask(TRANS("New Folder"), TRANS("Couldn't create the folder!"), {TRANS("OK")},
                       {});
        browser.refresh();
    }

    EditorChooser& owner;
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    const bool warnAboutOverwriting;
    std::unique_ptr<juce::FileChooserDialogBox> dialog;
    juce::TextEditor folderName{"Folder Name"};
    std::unique_ptr<ModalDialog> question;
};

EditorChooser::EditorChooser(juce::Component& host, const juce::String& title,
                             const juce::File& start, const juce::String& patterns)
    : host(&host), title(title), patterns(patterns), start(start) {}

EditorChooser::~EditorChooser() {
    *alive = false;
    handler = nullptr;
    system.reset();
    box.reset();
}

void EditorChooser::launch(int flags, std::function<void(const EditorChooser&)> onChosen) {
    handler = std::move(onChosen);
    results.clear();
    answered = false;
    if (juce::FileChooser::isPlatformDialogAvailable()) {
        constexpr bool systemChooser = true, packagesAsFolders = false;
        system = std::make_unique<juce::FileChooser>(title, start, patterns, systemChooser,
                                                     packagesAsFolders, host.getComponent());
        system->launchAsync(
            flags, [this](const juce::FileChooser& answered) { answer(answered.getResults()); });
        return;
    }
    if (host == nullptr)
        return answer({});
    box = std::make_unique<Box>(*this, *host, flags);
}

void EditorChooser::answer(juce::Array<juce::File> chosen) {
    if (std::exchange(answered, true))
        return;
    // The box is still running the click that answered: it goes on the next turn of the loop,
    // and the handler hears the answer after it has gone, as from a chooser that has closed.
    juce::MessageManager::callAsync(
        [this, token = std::weak_ptr<bool>(alive), chosen = std::move(chosen)]() mutable {
            if (token.expired())
                return;
            box.reset();
            results = std::move(chosen);
            if (auto heard = std::exchange(handler, nullptr))
                heard(*this);
        });
}

} // namespace Kivo
