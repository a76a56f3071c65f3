/// A small popup browser of part presets: a panel with a heading, the preset list, a name field
/// with a "Save" button, and a close button. Its opener shows it beside a button or at a place,
/// and deletes it when it asks to close. For the message thread.
#pragma once

#include "ui/widgets/buttons/GUI_Button.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/presets/GUI_PresetListbox.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace Kivo {

class DialogService;
class FilenameCache;

class GUI_PresetListboxFrame : public juce::Component,
                               private GUI_ListboxListener,
                               private juce::ActionListener,
                               private juce::AsyncUpdater {
public:
    static constexpr int contentWidth = 250;
    static constexpr int margin = 20; ///< pixels around the panel, for its shadow

    /// The cache must outlive the frame.
    GUI_PresetListboxFrame(DialogService& dialogs, FilenameCache& cache,
                           const juce::String& heading, int contentHeight);
    ~GUI_PresetListboxFrame() override;

    /// Beside the anchor, in its nearest skin root; below it unless `above`, with its right edge
    /// on the anchor's unless `alignLeft`.
    void showNextTo(juce::Component& anchor, bool above, bool alignLeft);
    /// So that the panel covers the area of the parent.
    void showAt(juce::Component& parent, juce::Point<int> position, juce::Point<int> size);
    /// A click on the opener leaves the frame open: the opener's own action decides.
    void setOpener(juce::Component& opener) { anchor = &opener; }
    /// Proposes a name for saving.
    void setHeading(const juce::String& name) { nameField.setText(name, false); }

    /// Asks the opener, on a later message-loop turn, to delete the frame.
    void close() { triggerAsyncUpdate(); }

    GUI_PresetListbox& getList() { return list; }
    TextEditorEx& getNameField() { return nameField; }
    juce::Button& getSaveButton() { return saveButton; }
    juce::Button& getCloseButton() { return closeButton; }
    /// The panel inside the shadow margin.
    juce::Rectangle<int> getPanel() const;

    /// The opener sets all three before it shows the frame.
    std::function<void()> onClose;
    std::function<void(const juce::String& name)> onSave;
    std::function<void(const juce::File& file)> onPresetChosen;

    void mouseDown(const juce::MouseEvent& event) override;
    void visibilityChanged() override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void handleAsyncUpdate() override;
    void actionListenerCallback(const juce::String& message) override;
    void listboxItemActivated(GUI_Listbox&, int row) override;
    void finishShowing();
    void watchClicksIn(juce::Component& area);
    void rescan();

    juce::Component::SafePointer<juce::Component> anchor;
    juce::Component::SafePointer<juce::Component> clickArea;
    juce::Component content;
    FilenameCache& cache;
    TextEditorEx nameField;
    GUI_Button saveButton{"Save"};
    GUI_PresetListbox list;
    juce::String heading;
    PathButton closeButton{"close", "fx/light_times.svg", true, 0.2f};
};

} // namespace Kivo
