#include "ui/editor/LoadingOverlay.h"

LoadingOverlay::LoadingOverlay(juce::Component& photographed)
    : Component("overlay"), target(photographed) {
    setInterceptsMouseClicks(false, false);
    setOpaque(false);
    setAlwaysOnTop(true);
}

void LoadingOverlay::show() {
    const auto* display =
        juce::Desktop::getInstance().getDisplays().getDisplayForRect(target.getScreenBounds());
    const double displayScale = display != nullptr ? display->scale : 1.0;
    const auto scale =
        float(displayScale) * juce::Component::getApproximateScaleFactorForComponent(&target);
    snapshot = target.createComponentSnapshot(target.getLocalBounds(), false, scale);
    setOpaque(true);
    repaint();
}

void LoadingOverlay::hide() {
    snapshot = {};
    setOpaque(false);
    // A load that failed or was refused refreshes nothing, so the pages must be drawn again here.
    repaint();
}

void LoadingOverlay::paint(juce::Graphics& g) {
    if (isOpaque())
        g.fillAll(juce::Colours::black);
    if (snapshot.isValid())
        g.drawImage(snapshot, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit,
                    false);
}
