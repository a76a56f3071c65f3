/// The standalone program's main window: the editor in a window of the program's own, with a title
/// bar that carries the Options button. The window takes every size that the editor gives itself
/// (a restored state's scale, the size menu, the keyboard, the fit to the screen at the first show)
/// exactly as it is, draws its title bar at the editor's scale, and keeps itself within the user
/// area of its display whenever its size changes. Its Options menu shows the program's devices and
/// saves and loads the state of the processor whose editor it shows; its dialogs open over the
/// editor, at its scale. For the message thread.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace juce {
class AudioDeviceManager;
}
namespace Kivo {
class EditorChooser;
class ModalDialog;
} // namespace Kivo

class StandaloneWindow final : public juce::DocumentWindow {
public:
    /// What the Options menu and the close button work on: the program's devices and the last
    /// state file, which the framework's player keeps, and what the program alone can do.
    struct Program {
        juce::AudioDeviceManager* devices = nullptr;
        /// The state file last chosen, none at first, and what keeps the file chosen in one.
        std::function<juce::File()> lastStateFile;
        std::function<void(const juce::File&)> keepStateFile;
        std::function<void()> resetState, close;
    };

    /// The title bar's height and the Options button's place at a scale of 1.
    static constexpr int titleBarDesignHeight = 26;
    static int titleBarHeightAt(float scale);

    StandaloneWindow(const juce::String& title, Program program);
    ~StandaloneWindow() override;

    /// Shows the processor's editor in the window; one that shows already is closed first.
    void showEditorOf(juce::AudioProcessor& processor);
    /// Closes the editor and tells its processor.
    void closeEditor();
    juce::AudioProcessorEditor* getEditor() const { return editor.get(); }

    /// Moves the window, when it reaches past the user area of the display that holds most of it,
    /// back within that area; a window larger than the area keeps its top left corner in it.
    void keepOnScreen();

    juce::Button& getOptionsButton() { return optionsButton; }

    /// The Options menu's entries. The device settings show in a dialog of their own.
    void showAudioSettings();
    /// Writes the state of the processor whose editor shows into a file that the user chooses.
    void saveState();
    /// Reads a state that the user chooses into the processor whose editor shows.
    void loadState();

    /// What a state file is chosen for.
    enum class StateFile { save, load };
    /// Where the state's chooser starts: at the last state file, or in the nearest folder of it
    /// that is there; with none, where the editor's choosers start. A save proposes the last
    /// file's name where its folder is there, else the name of the sound that plays.
    juce::File stateFileStart(StateFile use) const;
    /// Asks for the file of a state over the editor, as the editor's own choosers do, starting at
    /// `start`; `onChosen` hears the answer, as `Kivo::EditorChooser::launch` has it.
    void chooseStateFile(StateFile use, const juce::File& start,
                         std::function<void(const Kivo::EditorChooser&)> onChosen);
    /// Tells of a state file that could not be written or read, over the editor.
    void showStateFileError(StateFile use);
    /// Shows `content` in a dialog window of its own at the editor's scale, centred over it.
    void showDialog(const juce::String& title, std::unique_ptr<Component> content);

private:
    class EditorHolder;
    class Constrainer;
    class UncoverWatch;

    void closeButtonPressed() override;
    void resized() override;
    void showOptionsMenu();
    /// Where the dialogs open: over the editor, at its scale.
    Component& dialogHost();
    /// Saves or loads the state through the file that the user chooses.
    void transferState(StateFile use);
    /// The window around the editor's size, with the title bar at its scale.
    void followEditor();

    Program program;
    juce::TextButton optionsButton{"Options"};
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<EditorHolder> holder;
    std::unique_ptr<Constrainer> constrainer;
    std::unique_ptr<UncoverWatch> uncoverWatch;
    std::unique_ptr<Kivo::EditorChooser> stateChooser;
    /// Owned here, so that it goes with the editor that it lies in.
    std::unique_ptr<Kivo::ModalDialog> stateError;
    bool followingEditor = false;
};
