/// The editor's message and progress dialog: a title, a message whose runs between asterisks are
/// highlighted, up to four buttons, and a column of further components under the message. For the
/// message thread.
#pragma once

#include "ui/dialogs/Modal.h"

#include <array>
#include <functional>

namespace Kivo {

/// Shows `progress`, which its owner writes, from 0 to 1.
class ProgressBarEx final : public juce::ProgressBar {
public:
    ProgressBarEx() : ProgressBar(progress) {}

    double progress = 0.0;
};

class ModalDialog : public Modal {
public:
    static constexpr int maxButtons = 4;

    /// One of the row's buttons, drawn by the look-and-feel.
    class DialogButton final : public juce::Button {
    public:
        DialogButton() : Button({}) {}
        void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

        juce::String iconName;
    };

    ModalDialog();
    ModalDialog(const juce::String& title, const juce::String& message,
                const juce::StringArray& buttonNames);
    ~ModalDialog() override;

    /// Texts are trimmed; names after the fourth get no button.
    void setup(const juce::String& title, const juce::String& message,
               const juce::StringArray& buttonNames, std::function<void(int)> handler);

    /// The dialog is closed before `onResult` hears which button was pressed, so `onResult` may
    /// release the dialog or show it again.
    void show(juce::Component& parentToCover, std::function<void(int)> onResult);

    void showIn(juce::Component& parentToCover) override;
    void close() override;

    /// Builds the children and sets the size for the parent it is shown in.
    void layout();

    void addComponent(juce::Component* component, bool callerKeepsOwnership);
    juce::ComboBox* addComboBox(const juce::String& name, const juce::StringArray& items, int width,
                                int height);
    juce::ComboBox* getComboBox(const juce::String& name) const;
    ProgressBarEx* addProgressBar(const juce::String& name);
    ProgressBarEx* getProgressBar(const juce::String& name) const;
    juce::Component* addSpacer(int height);
    void clearComponents();

    /// Sets the inner margins.
    void setButtonSize(int x, int y) { margin = {x, y}; }

    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;

    std::function<void()> onBeforeLayout;
    juce::String title, message, footnote;
    juce::StringArray buttonNames;
    std::function<void(int)> resultHandler;

protected:
    void componentMovedOrResized(juce::Component& component, bool wasMoved,
                                 bool wasResized) override;

private:
    struct Extra {
        juce::Component* component;
        bool owned;
    };

    int numButtons() const { return std::min(buttonNames.size(), maxButtons); }
    template <typename T>
    T* findExtra(const juce::String& name) const;

    juce::Point<int> margin{80, 80};
    std::array<DialogButton, maxButtons> dialogButtons;
    juce::TextLayout messageLayout;
    std::vector<Extra> components;
    int columnBottom = 0; ///< below the message and the components
};

} // namespace Kivo
