/// A file chooser of the editor. The system's own chooser is used where there is one; else the
/// toolkit's chooser box opens on an `EditorCover` of the dialog host, and never holds the
/// toolkit's modal state, nor do the questions that it asks ("New Folder", overwriting a file),
/// which are the editor's own dialogs on that cover. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Kivo {

class EditorChooser final {
public:
    /// `patterns` as "*.wav;*.aif"; `host` is what the toolkit's box opens over.
    EditorChooser(juce::Component& host, const juce::String& title, const juce::File& start,
                  const juce::String& patterns);
    /// Closes the chooser unanswered: its handler hears nothing.
    ~EditorChooser();
    EditorChooser(const EditorChooser&) = delete;
    EditorChooser& operator=(const EditorChooser&) = delete;

    /// Opens the chooser with the toolkit's `juce::FileBrowserComponent` flags. `onChosen` hears
    /// the answer once, on a later turn of the message loop; an empty result is a cancel.
    void launch(int flags, std::function<void(const EditorChooser&)> onChosen);

    /// What was chosen; nothing before the answer or after a cancel.
    [[nodiscard]] juce::File getResult() const {
        return results.isEmpty() ? juce::File() : results[0];
    }
    [[nodiscard]] const juce::Array<juce::File>& getResults() const { return results; }

    /// What the chooser opens over; null once that has gone.
    [[nodiscard]] juce::Component* getHost() const { return host.getComponent(); }

    /// Whether the toolkit's box of this chooser shows.
    [[nodiscard]] bool isShowingBox() const { return box != nullptr; }

private:
    class Box;

    void answer(juce::Array<juce::File> chosen);

    juce::Component::SafePointer<juce::Component> host;
    juce::String title, patterns;
    juce::File start;
    std::unique_ptr<juce::FileChooser> system;
    std::unique_ptr<Box> box;
    std::function<void(const EditorChooser&)> handler;
    juce::Array<juce::File> results;
    bool answered = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Kivo
