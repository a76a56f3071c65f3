#include "ui/dialogs/EditorChooser.h"

#include "ui/dialogs/ModalDialog.h"

namespace Kivo {

/// The cover over the dialog host and the toolkit's chooser box on it, whose buttons answer here
/// in place of ending a modal state.
class EditorChooser::Box final : public juce::Component {
public:
    Box(EditorChooser& owner, juce::Component& covered, int flags)
        : owner(owner),
          filter((flags & juce::FileBrowserComponent::canSelectFiles) != 0 ? owner.patterns
                                                                           : juce::String(),
                 (flags & juce::FileBrowserComponent::canSelectDirectories) != 0 ? "*" : "", {}),
          browser(flags, owner.start, &filter, nullptr),
          warnAboutOverwriting((flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0) {
        setBounds(covered.getLocalBounds());
        covered.addAndMakeVisible(this);
        dialog = std::make_unique<juce::FileChooserDialogBox>(
            owner.title, juce::String(), browser, false,
            browser.findColour(juce::AlertWindow::backgroundColourId), this);
        dialog->centreWithDefaultSize(nullptr);
        rewireButtons();
        toFront(true);
        browser.grabKeyboardFocus();
    }

    ~Box() override {
        confirmation.reset();
        dialog.reset();
    }

    // The editor behind takes no clicks while the box is open.
    void mouseDown(const juce::MouseEvent&) override {}

private:
    /// The box's own buttons end a modal state that is never entered: "ok", "cancel", in the
    /// order that the box lays them out after its browser.
    void rewireButtons() {
        std::vector<juce::TextButton*> buttons;
        if (auto* content = dialog->getContentComponent())
            for (auto* child : content->getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*>(child))
                    buttons.push_back(button);
        constexpr size_t okAt = 0, cancelAt = 1;
        if (buttons.size() > cancelAt) {
            buttons[okAt]->onClick = [this] { confirm(); };
            buttons[cancelAt]->onClick = [this] { owner.answer({}); };
        }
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
        confirmation = std::make_unique<ModalDialog>(
            TRANS("File already exists"),
            TRANS("There's already a file called: FLNM")
                    .replace("FLNM", chosen[0].getFullPathName()) +
                "\n\n" + TRANS("Are you sure you want to overwrite it?"),
            juce::StringArray{TRANS("Overwrite"), TRANS("Cancel")});
        confirmation->show(*this, [this, chosen](int pressed) {
            if (pressed == overwrite)
                owner.answer(chosen);
        });
    }

    EditorChooser& owner;
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    const bool warnAboutOverwriting;
    std::unique_ptr<juce::FileChooserDialogBox> dialog;
    std::unique_ptr<ModalDialog> confirmation;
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
