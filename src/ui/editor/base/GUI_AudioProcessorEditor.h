/// The common base of the product's editor windows: the binding of controls to the preset image,
/// the focus frame and the memory of the last focused control, the one reusable dialog, the
/// sizing of the window for a scale and the screen, the zoom read-out at the resize corner, a
/// text bubble, and the daily start of the crash-report upload. For the message thread.
#pragma once

#include "ui/dialogs/DialogService.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/base/BoundsConstrainer.h"
#include "ui/views/FocusHighlighter.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/midi/MidiLearnHighlighter.h"
#include "ui/widgets/panels/Spinner.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>

namespace Kivo {

class CrashReporter;
class Mora;
class PopupComponent;
class SkinSupport;

class GUI_AudioProcessorEditor : public juce::AudioProcessorEditor,
                                 public DialogService,
                                 public MidiLearnRingOwner,
                                 private juce::FocusChangeListener {
public:
    GUI_AudioProcessorEditor(juce::AudioProcessor& processor, Mora& engine);
    ~GUI_AudioProcessorEditor() override;

    /// The skin root that fills the editor and carries its scale. Set once, before any sizing.
    void setContentComponent(SkinSupport* content);

    /// A scale that is not above 0 counts as 1.
    void setScale(float scale);
    /// Keeps the window's height on the screen while the visible design height grows by
    /// `addedHeight`.
    void fitHeightToScreen(int addedHeight);
    /// The part of the editor's display that windows may use, in screen coordinates.
    juce::Rectangle<int> getUsableScreenArea() const;
    /// The scale that fills the editor's share of that area, the keyboard as it is: the editor
    /// opens at a scale below it as it is, and is fitted at its first show otherwise. 0 while the
    /// display is unknown.
    float getScreenFillingScale() const;
    /// The scale that the settings hold is multiplied by this host's factor when it is applied.
    static float applyHostScaleFactor(float storedScale);
    static float getHostScaleFactor(int hostId);

    /// `area` is in the editor's coordinates.
    void showPopup(juce::Rectangle<int> area, const juce::String& text);
    void hidePopup();

    /// Starts the upload of crash reports at most once a day, when it is configured.
    void uploadCrashes();

    // DialogService
    void showDialog(const juce::String& title, const juce::String& message,
                    const juce::String& buttons, ResultHandler onResult = {},
                    bool autoConfirm = false, const Placeholders& placeholders = {}) override;
    void showLocalisedDialog(const juce::String& key, const juce::String& buttons,
                             ResultHandler onResult = {}, bool autoConfirm = false,
                             const Placeholders& placeholders = {}) override;
    void showErrorDialog(const juce::String& title, const juce::String& message,
                         const juce::String& buttons, ResultHandler onResult = {},
                         bool autoConfirm = false, const Placeholders& placeholders = {}) override;
    void showLocalisedErrorDialog(const juce::String& key, const juce::String& buttons,
                                  ResultHandler onResult = {}, bool autoConfirm = false,
                                  const Placeholders& placeholders = {}) override;
    void showLastError() override;
    void clearLastError() override;

    MidiLearnHighlighter& getMidiLearnRing() override { return midiLearnHighlighter; }

    /// Replaces each "{name}" once by its value, then every "{plugin}" by the product's name.
    /// Values are not searched for placeholders again.
    static juce::String expandPlaceholders(const juce::String& message,
                                           const Placeholders& placeholders);

    virtual juce::String getSkinFolder() = 0;
    virtual juce::String getSkinName() = 0;
    virtual void setSkin(const juce::String& name) = 0;
    virtual bool shouldConfirmFileOperations() = 0;

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void parentHierarchyChanged() override;
    void resized() override;
    void broughtToFront() override;
    void globalFocusChanged(juce::Component* focused) override;

    MoraDirectMemory directMemory;
    /// Design pixels at the bottom of the content that are hidden now; empty counts as 0.
    std::function<int()> heightReduction;
    FocusHighlighter focusHighlighter;
    /// Enables the focus frame at the first Tab, so that the frame appears once the keyboard
    /// moves the focus and never for the focus that a window takes when it opens.
    struct TabWatcher final : juce::KeyListener {
        explicit TabWatcher(FocusHighlighter& frame) : frame(frame) {}
        bool keyPressed(const juce::KeyPress& key, juce::Component*) override;
        FocusHighlighter& frame;
    } tabWatcher{focusHighlighter};
    MidiLearnHighlighter midiLearnHighlighter;
    ModalDialog dialog;
    Spinner spinner;
    ComponentBoundsConstrainer constrainer;
    /// Where the process keeps its one crash reporter; without one nothing is uploaded.
    std::unique_ptr<CrashReporter>* crashReporterHolder = nullptr;

    struct LastError {
        juce::String key, title, message, buttons;
        Placeholders placeholders;
    };
    const LastError& getLastError() const { return lastError; }

protected:
    /// The scale that the editor's size was last made from, while the editor has that size: the
    /// scale that its whole pixels give differs from it a little.
    std::optional<float> getScaleOfThisSize() const;

    Mora& engine;

private:
    int getHiddenHeight() const { return heightReduction ? heightReduction() : 0; }
    void applyScaledSize(float scale);
    void fitToScreenOnFirstShow();
    void updateZoomBubble();
    bool isResizeCorner(const juce::MouseEvent& event) const;
    void openDialog(const juce::String& title, const juce::String& message,
                    const juce::StringArray& names, ResultHandler onResult);

    SkinSupport* content = nullptr;
    juce::WeakReference<juce::Component> lastFocused;
    float scaleAtCornerEnter = 1.0f;
    /// The last scale that the editor was sized for, and the size that it gave.
    float sizedScale = 0.0f;
    juce::Point<int> sizedFor;
    std::unique_ptr<PopupComponent> zoomBubble, popup;
    bool screenFitDone = false;
    LastError lastError;
    const int hostId;

    JUCE_DECLARE_WEAK_REFERENCEABLE(GUI_AudioProcessorEditor)
};

} // namespace Kivo
