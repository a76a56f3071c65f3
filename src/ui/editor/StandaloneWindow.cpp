#include "ui/editor/StandaloneWindow.h"

#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/EditorChooser.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorSizes.h"
#include "ui/skin/SkinSupport.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <algorithm>
#include <cmath>

namespace {

/// The Options button in the title bar, at a scale of 1.
constexpr int optionsX = 8, optionsY = 6, optionsWidth = 60, optionsHeightLess = 8;

int scaled(int length, float scale) {
    return static_cast<int>(std::lround(static_cast<float>(length) * scale));
}

/// The device settings' first size, as the framework's player has it.
constexpr int settingsWidth = 500, settingsHeight = 550;

/// Writes the processor's state into the file, or reads it from the file; false when that failed.
bool saveStateTo(juce::AudioProcessor& processor, const juce::File& file) {
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    return file.replaceWithData(state.getData(), state.getSize());
}
bool loadStateFrom(juce::AudioProcessor& processor, const juce::File& file) {
    juce::MemoryBlock state;
    if (!file.loadFileAsData(state))
        return false;
    processor.setStateInformation(state.getData(), int(state.getSize()));
    return true;
}

/// What the state's file chooser and its error say, for saving and for loading, and what is done
/// with the file chosen.
struct StateFileTexts {
    const char* title;
    int flags;
    const char* errorTitle;
    const char* errorText;
    bool (*transfer)(juce::AudioProcessor&, const juce::File&);
};
constexpr StateFileTexts saveTexts{
    "Save current state",
    juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
        juce::FileBrowserComponent::warnAboutOverwriting,
    "Error whilst saving", "Couldn't write to the specified file!", saveStateTo};
constexpr StateFileTexts loadTexts{
    "Load a saved state",
    juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
    "Error whilst loading", "Couldn't read from the specified file!", loadStateFrom};
constexpr const StateFileTexts& textsFor(StandaloneWindow::StateFile use) {
    return use == StandaloneWindow::StateFile::save ? saveTexts : loadTexts;
}
/// A state file holds any name.
constexpr char stateFilePatterns[] = "*";

/// A new state file in the folder, named after the sound that the editor's processor plays; the
/// folder alone while the sound has no name.
juce::File proposedFile(const juce::File& folder, juce::AudioProcessorEditor* editor) {
    auto* processor = editor != nullptr ? editor->getAudioProcessor() : nullptr;
    const auto name = processor != nullptr
                          ? juce::File::createLegalFileName(
                                processor->getProgramName(processor->getCurrentProgram()).trim())
                          : juce::String();
    return name.isEmpty() ? folder : folder.getChildFile(name);
}

/// The folder itself, or the nearest folder above it that is there.
juce::File nearestFolder(juce::File folder) {
    while (!folder.isDirectory() && folder.getParentDirectory() != folder)
        folder = folder.getParentDirectory();
    return folder;
}

} // namespace

/// Holds the editor at its own size. The window's frame passes a drag of its border on to the
/// editor; a size that the editor gives itself goes the other way, to the window, unchanged.
class StandaloneWindow::EditorHolder final : public juce::Component,
                                             private juce::ComponentListener {
public:
    EditorHolder(StandaloneWindow& window, juce::AudioProcessorEditor& editor)
        : window(window), editor(editor) {
        setSize(editor.getWidth(), editor.getHeight());
        addAndMakeVisible(editor);
        editor.addComponentListener(this);
    }
    ~EditorHolder() override {
        editor.removeComponentListener(this);
        removeChildComponent(&editor);
    }

    void resized() override {
        if (!window.followingEditor && getLocalBounds() != editor.getBounds())
            editor.setBounds(getLocalBounds());
    }

private:
    void componentMovedOrResized(juce::Component&, bool, bool wasResized) override {
        if (wasResized)
            window.followEditor();
    }

    StandaloneWindow& window;
    juce::AudioProcessorEditor& editor;
};

/// A drag of the window's border gives only sizes that the editor takes as they are: its own
/// limits and ratio, with the title bar and the frame around them.
class StandaloneWindow::Constrainer final : public juce::BorderedComponentBoundsConstrainer {
public:
    explicit Constrainer(StandaloneWindow& window) : window(window) {}

    juce::ComponentBoundsConstrainer* getWrappedConstrainer() const override {
        return window.editor != nullptr ? window.editor->getConstrainer() : nullptr;
    }
    juce::BorderSize<int> getAdditionalBorder() const override {
        juce::BorderSize<int> frame;
        if (auto* peer = window.getPeer())
            if (const auto native = peer->getFrameSizeIfPresent())
                frame = *native;
        return frame.addedTo(window.getContentComponentBorder());
    }

private:
    StandaloneWindow& window;
};

/// Draws the window again where a window of its own that lay over it, its menu or its dialog, has
/// moved away from, shrunk or gone. On a display without a compositor the system asks the program
/// to draw what such a window uncovers; but the toolkit waits for the display as it closes or
/// raises a window, and checks for the ends of its own drawing, and each of those reads whatever
/// the display has sent into the display library's queue, where the message loop, which wakes only
/// for what is still to be read from the display, leaves it until the next event, a move of the
/// pointer. So the uncovered picture, or an unpainted band, stays on the window until then, and no
/// event from the display is sure to be read sooner: the window draws itself instead.
class StandaloneWindow::UncoverWatch final : private juce::ComponentListener,
                                             private juce::AsyncUpdater {
public:
    explicit UncoverWatch(StandaloneWindow& window) : window(window) {}
    ~UncoverWatch() override {
        cancelPendingUpdate();
        stopWatching();
    }
    UncoverWatch(const UncoverWatch&) = delete;
    UncoverWatch& operator=(const UncoverWatch&) = delete;

    /// From a window that shows already, and may have changed its size as it came.
    void watch(juce::Component& over) {
        stopWatching();
        watched = &over;
        over.addComponentListener(this);
        uncovered();
    }
    /// Now and once more on the next turn, by when a window that is going, such as a menu that
    /// has answered, is gone from the display too.
    void uncovered() {
        window.repaint();
        triggerAsyncUpdate();
    }

private:
    void stopWatching() {
        if (watched != nullptr)
            watched->removeComponentListener(this);
        watched = nullptr;
    }
    void componentMovedOrResized(juce::Component&, bool, bool) override { uncovered(); }
    void componentVisibilityChanged(juce::Component&) override { uncovered(); }
    void componentBeingDeleted(juce::Component&) override {
        stopWatching();
        uncovered();
    }
    void handleAsyncUpdate() override { window.repaint(); }

    StandaloneWindow& window;
    juce::Component::SafePointer<juce::Component> watched;
};

int StandaloneWindow::titleBarHeightAt(float scale) {
    return std::max(scaled(titleBarDesignHeight, scale), 1);
}

StandaloneWindow::StandaloneWindow(const juce::String& title, Program what)
    : juce::DocumentWindow(title,
                           juce::LookAndFeel::getDefaultLookAndFeel().findColour(
                               juce::ResizableWindow::backgroundColourId),
                           minimiseButton | closeButton),
      program(std::move(what)), constrainer(std::make_unique<Constrainer>(*this)),
      uncoverWatch(std::make_unique<UncoverWatch>(*this)) {
    setConstrainer(constrainer.get());
    setTitleBarButtonsRequired(minimiseButton | closeButton, false);
    Component::addAndMakeVisible(optionsButton);
    optionsButton.setTriggeredOnMouseDown(true);
    optionsButton.onClick = [this] { showOptionsMenu(); };
}

StandaloneWindow::~StandaloneWindow() {
    closeEditor();
    setConstrainer(nullptr);
}

void StandaloneWindow::showEditorOf(juce::AudioProcessor& processor) {
    closeEditor();
    editor.reset(processor.hasEditor() ? processor.createEditorIfNeeded()
                                       : new juce::GenericAudioProcessorEditor(processor));
    if (editor == nullptr)
        return;
    holder = std::make_unique<EditorHolder>(*this, *editor);
    setResizable(editor->isResizable(), false);
    // Sized before the editor joins it, so that the editor finds the window where it will show
    // when it fits itself to the screen.
    followEditor();
    setContentNonOwned(holder.get(), false);
    followEditor();
}

void StandaloneWindow::closeEditor() {
    // The state's chooser and its error lie in the editor: they go first.
    stateChooser.reset();
    stateError.reset();
    if (editor == nullptr)
        return;
    clearContentComponent();
    holder.reset();
    if (auto* processor = editor->getAudioProcessor())
        processor->editorBeingDeleted(editor.get());
    editor.reset();
}

void StandaloneWindow::followEditor() {
    if (editor == nullptr || editor->getWidth() <= 0)
        return;
    const juce::ScopedValueSetter<bool> following(followingEditor, true);
    const float scale =
        static_cast<float>(editor->getWidth()) / static_cast<float>(EditorSizes::designWidth);
    setTitleBarHeight(titleBarHeightAt(scale));
    const auto border = getContentComponentBorder();
    setSize(editor->getWidth() + border.getLeftAndRight(),
            editor->getHeight() + border.getTopAndBottom());
    if (holder != nullptr)
        holder->setSize(editor->getWidth(), editor->getHeight());
    keepOnScreen();
}

void StandaloneWindow::keepOnScreen() {
    if (!isOnDesktop())
        return;
    const auto bounds = getBounds();
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(bounds);
    if (display == nullptr)
        return;
    const auto area = display->userArea;
    const int x = std::clamp(bounds.getX(), area.getX(),
                             std::max(area.getX(), area.getRight() - bounds.getWidth()));
    const int y = std::clamp(bounds.getY(), area.getY(),
                             std::max(area.getY(), area.getBottom() - bounds.getHeight()));
    if (x != bounds.getX() || y != bounds.getY())
        setTopLeftPosition(x, y);
}

void StandaloneWindow::resized() {
    juce::DocumentWindow::resized();
    // The button keeps its size at a scale of 1 and takes the title bar's scale as a transform, so
    // that its letters grow with it and its menu opens at the window's scale.
    const float scale = static_cast<float>(getTitleBarHeight()) / titleBarDesignHeight;
    optionsButton.setBounds(optionsX, optionsY, optionsWidth,
                            titleBarDesignHeight - optionsHeightLess);
    optionsButton.setTransform(juce::AffineTransform::scale(scale));
}

void StandaloneWindow::closeButtonPressed() {
    if (program.close)
        program.close();
}

juce::Component& StandaloneWindow::dialogHost() {
    // The editor's skin root, which carries its scale, lies right inside it.
    if (editor != nullptr)
        for (auto* child : editor->getChildren())
            if (dynamic_cast<Kivo::SkinSupport*>(child) != nullptr)
                return Kivo::dialogHostOf(*child);
    return *this;
}

juce::File StandaloneWindow::stateFileStart(StateFile use) const {
    const auto last = program.lastStateFile ? program.lastStateFile() : juce::File();
    const auto lastFolder = last.isDirectory() ? last : last.getParentDirectory();
    // A folder that has gone is never taken for a file's name: the chooser starts where it was.
    const auto folder =
        last == juce::File() ? Kivo::chooserStartFolder() : nearestFolder(lastFolder);
    const bool lastIsThere = folder == lastFolder && !last.isDirectory();
    if (use == StateFile::load)
        return lastIsThere && last.existsAsFile() ? last : folder;
    return lastIsThere ? last : proposedFile(folder, editor.get());
}

void StandaloneWindow::chooseStateFile(StateFile use, const juce::File& start,
                                       std::function<void(const Kivo::EditorChooser&)> onChosen) {
    const auto& texts = textsFor(use);
    stateChooser = std::make_unique<Kivo::EditorChooser>(dialogHost(), TRANS(texts.title), start,
                                                         stateFilePatterns);
    stateChooser->launch(texts.flags, std::move(onChosen));
}

void StandaloneWindow::showStateFileError(StateFile use) {
    const auto& texts = textsFor(use);
    // The editor's own message, as its chooser's questions: it holds no modal state of the
    // toolkit, and goes with the editor that it lies in.
    stateError = std::make_unique<Kivo::ModalDialog>(
        TRANS(texts.errorTitle), TRANS(texts.errorText), juce::StringArray{TRANS("OK")});
    stateError->show(dialogHost(), {});
}

void StandaloneWindow::showDialog(const juce::String& title,
                                  std::unique_ptr<juce::Component> content) {
    juce::DialogWindow::LaunchOptions dialog;
    dialog.dialogTitle = title;
    dialog.dialogBackgroundColour =
        content->getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId);
    dialog.content.setOwned(content.release());
    dialog.escapeKeyTriggersCloseButton = true;
    dialog.useNativeTitleBar = true;
    dialog.resizable = false;
    // The dialog takes the scale of what it is centred around.
    dialog.componentToCentreAround = &dialogHost();
    if (auto* shown = dialog.launchAsync())
        uncoverWatch->watch(*shown);
}

namespace {

/// The Options menu, from the top.
struct OptionsEntry {
    const char* text;
    void (*choose)(StandaloneWindow&, const StandaloneWindow::Program&);
    bool separatorAfter;
};
const OptionsEntry optionsEntries[] = {
    {"Audio/MIDI Settings...", [](auto& window, auto&) { window.showAudioSettings(); }, true},
    {"Save current state...", [](auto& window, auto&) { window.saveState(); }, false},
    {"Load a saved state...", [](auto& window, auto&) { window.loadState(); }, true},
    {"Reset to default state",
     [](auto&, auto& program) {
         if (program.resetState)
             program.resetState();
     },
     false},
};

} // namespace

void StandaloneWindow::showOptionsMenu() {
    juce::PopupMenu menu;
    for (int index = 0; const auto& entry : optionsEntries) {
        menu.addItem(++index, TRANS(entry.text));
        if (entry.separatorAfter)
            menu.addSeparator();
    }
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(optionsButton),
                       [window = juce::Component::SafePointer<StandaloneWindow>(this)](int chosen) {
                           if (window == nullptr)
                               return;
                           // The menu has closed: what it lay over is drawn again before, and
                           // around, whatever its entry opens.
                           window->uncoverWatch->uncovered();
                           if (chosen >= 1 && chosen <= int(std::size(optionsEntries)))
                               optionsEntries[chosen - 1].choose(*window, window->program);
                       });
}

void StandaloneWindow::showAudioSettings() {
    if (program.devices == nullptr)
        return;
    auto* processor = editor != nullptr ? editor->getAudioProcessor() : nullptr;
    const auto channelsOf = [processor](bool input) {
        const auto* bus = processor != nullptr ? processor->getBus(input, 0) : nullptr;
        return bus != nullptr ? std::max(0, bus->getDefaultLayout().size()) : 0;
    };
    constexpr int fewestChannels = 0;
    constexpr bool showMidiInputs = true, channelsAsStereoPairs = true, hideAdvanced = false;
    const bool showMidiOutputs = processor != nullptr && processor->producesMidi();
    auto devices = std::make_unique<juce::AudioDeviceSelectorComponent>(
        *program.devices, fewestChannels, channelsOf(true), fewestChannels, channelsOf(false),
        showMidiInputs, showMidiOutputs, channelsAsStereoPairs, hideAdvanced);
    devices->setSize(settingsWidth, settingsHeight);
    showDialog(TRANS("Audio/MIDI Settings"), std::move(devices));
}

void StandaloneWindow::saveState() {
    transferState(StateFile::save);
}

void StandaloneWindow::loadState() {
    transferState(StateFile::load);
}

// The file is asked for over the editor, at its scale; the program keeps the last one.
void StandaloneWindow::transferState(StateFile use) {
    chooseStateFile(use, stateFileStart(use), [this, use](const Kivo::EditorChooser& chooser) {
        const auto file = chooser.getResult();
        auto* processor = editor != nullptr ? editor->getAudioProcessor() : nullptr;
        if (file == juce::File() || processor == nullptr)
            return;
        if (program.keepStateFile)
            program.keepStateFile(file);
        if (!textsFor(use).transfer(*processor, file))
            showStateFileError(use);
    });
}
