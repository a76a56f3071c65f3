/// A still picture of the page area, shown over it while a preset loads, so that nobody sees pages
/// half-way through their refresh. It never takes a click: the pages under it stay usable. For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class LoadingOverlay final : public juce::Component {
public:
    /// `target` is photographed; it lies under the overlay and outlives it.
    explicit LoadingOverlay(juce::Component& target);

    /// Takes a fresh picture at the display's physical pixel scale, also when already shown.
    void show();
    /// Drops the picture; harmless when hidden.
    void hide();
    bool isShown() const { return snapshot.isValid(); }
    const juce::Image& getSnapshot() const { return snapshot; }

    void paint(juce::Graphics& g) override;

private:
    juce::Component& target;
    juce::Image snapshot;
};
