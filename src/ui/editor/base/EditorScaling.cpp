// How the editor window is sized for a scale, held on the screen and fitted at its first show.

#include "framework/HostDetection.h"
#include "ui/editor/base/GUI_AudioProcessorEditor.h"
#include "ui/skin/SkinSupport.h"

#include <cmath>

namespace Kivo {
namespace {

/// Host codes of the statistics.
namespace Host {
inline constexpr int logic = 9, flStudio = 21, flStudioOther = 22, cubase = 39, cubaseOther = 40;
}

constexpr int screenMargin = 20, flStudioScreenMargin = 50; // pixels at top and bottom
constexpr float screenShare = 0.95f;                        // of the usable area, at most
constexpr float stepsPerUnit = 20.0f;                       // of scale: steps of 5 %

/// To the nearest whole number, halves to the even one.
int roundToEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

float validScale(float scale) {
    return scale > 0.0f ? scale : 1.0f;
}

} // namespace

float GUI_AudioProcessorEditor::getHostScaleFactor(int host) {
    switch (host) {
    case Host::logic:
    case Host::cubase:
    case Host::cubaseOther:
        return 0.9f;
    case Host::flStudio:
    case Host::flStudioOther:
        return 0.85f;
    default:
        return 1.0f;
    }
}

float GUI_AudioProcessorEditor::applyHostScaleFactor(float storedScale) {
    return storedScale * getHostScaleFactor(HostDetection::getHostName());
}

void GUI_AudioProcessorEditor::applyScaledSize(float scale) {
    if (content == nullptr)
        return;
    // Noted before the size is set: the editor's own resize asks for it.
    sizedScale = scale;
    sizedFor = {roundToEven(static_cast<float>(content->width) * scale),
                roundToEven(scale * static_cast<float>(content->height - getHiddenHeight()))};
    setSize(sizedFor.x, sizedFor.y);
}

std::optional<float> GUI_AudioProcessorEditor::getScaleOfThisSize() const {
    if (sizedScale <= 0.0f || sizedFor != juce::Point<int>(getWidth(), getHeight()))
        return std::nullopt;
    return sizedScale;
}

void GUI_AudioProcessorEditor::setScale(float scale) {
    applyScaledSize(validScale(scale));
}

juce::Rectangle<int> GUI_AudioProcessorEditor::getUsableScreenArea() const {
    const auto bounds = getScreenBounds();
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0 || displays.isEmpty())
        return {};
    const int margin = juce::PluginHostType().isFruityLoops() ? flStudioScreenMargin : screenMargin;
    for (const auto& display : displays) {
        const auto total = display.totalArea;
        if (total.getWidth() > 0 && total.getHeight() > 0 && total.intersects(bounds)) {
            const auto user = display.userArea;
            return {user.getX(), user.getY() + margin, std::max(0, user.getWidth()),
                    std::max(0, user.getHeight() - 2 * margin)};
        }
    }
    return {};
}

void GUI_AudioProcessorEditor::fitHeightToScreen(int addedHeight) {
    if (content == nullptr)
        return;
    const auto usable = getUsableScreenArea();
    if (getScreenY() + getHeight() < usable.getBottom())
        return;
    const float height = static_cast<float>(content->height);
    applyScaledSize(
        validScale((height - static_cast<float>(addedHeight)) * content->getScale() / height));
}

float GUI_AudioProcessorEditor::getScreenFillingScale() const {
    const auto usable = getUsableScreenArea();
    if (content == nullptr || usable.getWidth() < 1 || usable.getHeight() < 1)
        return 0.0f;
    const float widthShare =
        screenShare * static_cast<float>(usable.getWidth()) / static_cast<float>(content->width);
    const float heightShare = screenShare * static_cast<float>(usable.getHeight()) /
                              static_cast<float>(content->height - getHiddenHeight());
    return std::min(widthShare, heightShare);
}

void GUI_AudioProcessorEditor::fitToScreenOnFirstShow() {
    auto* peer = getPeer();
    if (content == nullptr || screenFitDone || peer == nullptr || peer->getBounds().isEmpty())
        return;
    const float filling = getScreenFillingScale();
    if (filling <= 0.0f)
        return;
    screenFitDone = true;

    const float scale = content->getScale();
    if (scale < filling)
        return;
    const float fitting = std::floor(filling * stepsPerUnit) / stepsPerUnit;
    // A scale that reaches the window before the fit runs (a state that the host restores as it
    // shows the editor, the size menu, a drag) is newer than the one fitted here, and stays.
    juce::MessageManager::callAsync(
        [editor = juce::Component::SafePointer<GUI_AudioProcessorEditor>(this), fitting, scale] {
            if (editor != nullptr && editor->content != nullptr &&
                editor->content->getScale() == scale)
                editor->applyScaledSize(fitting);
        });
}

} // namespace Kivo
