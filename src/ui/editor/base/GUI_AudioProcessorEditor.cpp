#include "ui/editor/base/GUI_AudioProcessorEditor.h"

#include "framework/HostDetection.h"
#include "framework/Settings.h"
#include "services/online/CrashReporter.h"
#include "ui/skin/SkinSupport.h"
#include "ui/views/PopupComponent.h"

namespace Kivo {
namespace {

constexpr int zoomSquare = 30; ///< design pixels under the resize corner

} // namespace

GUI_AudioProcessorEditor::GUI_AudioProcessorEditor(juce::AudioProcessor& processor, Mora& mora)
    : AudioProcessorEditor(processor), engine(mora), hostId(HostDetection::getHostName()) {
    setBroughtToFrontOnMouseClick(true);
    juce::Desktop::getInstance().addFocusChangeListener(this);
    addKeyListener(&tabWatcher);
}

GUI_AudioProcessorEditor::~GUI_AudioProcessorEditor() {
    removeKeyListener(&tabWatcher);
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    popup.reset();
    zoomBubble.reset();
    dialog.close();
}

void GUI_AudioProcessorEditor::setContentComponent(SkinSupport* skinRoot) {
    content = skinRoot;
    if (content != nullptr)
        focusHighlighter.setTarget(*content);
    midiLearnHighlighter.setContainer(content);
}

bool GUI_AudioProcessorEditor::TabWatcher::keyPressed(const juce::KeyPress& key, juce::Component*) {
    if (key.getKeyCode() == juce::KeyPress::tabKey)
        frame.setEnabled(true);
    return false; // the Tab still moves the focus
}

void GUI_AudioProcessorEditor::globalFocusChanged(juce::Component* focused) {
    if (focused != nullptr && (focused == this || isParentOf(focused)))
        lastFocused = focused;
}

void GUI_AudioProcessorEditor::broughtToFront() {
    if (auto* focused = lastFocused.get();
        focused != nullptr && (focused->isShowing() || focused->isOnDesktop()))
        focused->grabKeyboardFocus();
}

void GUI_AudioProcessorEditor::parentHierarchyChanged() {
    AudioProcessorEditor::parentHierarchyChanged();
    fitToScreenOnFirstShow();
}

void GUI_AudioProcessorEditor::resized() {
    AudioProcessorEditor::resized();
    updateZoomBubble();
}

bool GUI_AudioProcessorEditor::isResizeCorner(const juce::MouseEvent& event) const {
    return event.originalComponent != nullptr && event.originalComponent == resizableCorner.get();
}

void GUI_AudioProcessorEditor::mouseEnter(const juce::MouseEvent& event) {
    if (!isResizeCorner(event) || content == nullptr)
        return;
    // As the skin root's child the bubble takes the root's scale: one of its own would put it at
    // twice the distance from the root's corner at 200 %, out of the window.
    zoomBubble = std::make_unique<PopupComponent>(*content, false);
    content->addChildComponent(*zoomBubble);
    zoomBubble->setAlwaysOnTop(true);
    zoomBubble->setVisible(true);
    updateZoomBubble();
    scaleAtCornerEnter = content->getScale();
}

void GUI_AudioProcessorEditor::updateZoomBubble() {
    if (zoomBubble == nullptr || content == nullptr)
        return;
    const auto percent = juce::roundToInt(content->getScale() * 100.0f);
    const juce::Rectangle square(content->width - zoomSquare,
                                 content->height - getHiddenHeight() - zoomSquare, zoomSquare,
                                 zoomSquare);
    zoomBubble->setTextWithin(square, juce::String::formatted("zoom: %d%%", percent),
                              juce::BubbleComponent::left);
}

void GUI_AudioProcessorEditor::mouseDrag(const juce::MouseEvent& event) {
    if (isResizeCorner(event))
        constrainer.snapping = event.mods.isShiftDown();
}

void GUI_AudioProcessorEditor::mouseExit(const juce::MouseEvent& event) {
    if (!isResizeCorner(event))
        return;
    zoomBubble.reset();
    if (content == nullptr || content->getScale() == scaleAtCornerEnter)
        return;
    auto settings = Settings::getSharedInstance();
    settings->defaultScale = content->getScale() / getHostScaleFactor(hostId);
    settings->save();
}

void GUI_AudioProcessorEditor::showPopup(juce::Rectangle<int> area, const juce::String& text) {
    if (content == nullptr)
        return;
    if (popup == nullptr) {
        popup = std::make_unique<PopupComponent>(*content, false);
        content->addChildComponent(*popup);
    }
    popup->setAlwaysOnTop(true);
    popup->setVisible(true);
    popup->setTextWithin(content->getLocalArea(this, area), text,
                         juce::BubbleComponent::above | juce::BubbleComponent::below);
}

void GUI_AudioProcessorEditor::hidePopup() {
    popup.reset();
}

} // namespace Kivo
