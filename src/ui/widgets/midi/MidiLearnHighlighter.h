/// The pulsing ring around a control that waits for a MIDI controller to be learnt: gold while
/// learning, red once dismissed, green once learnt. One per editor window, for the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

class MidiLearnHighlighter : public juce::Component,
                             private juce::ComponentListener,
                             private juce::Timer {
public:
    enum class Mode { hidden, learning, dismissed, learned };

    MidiLearnHighlighter();
    ~MidiLearnHighlighter() override;

    /// Only controls inside it are ringed.
    void setContainer(juce::Component* newContainer) { container = newContainer; }

    /// Shows, moves, recolours or hides the ring. A null target hides it.
    void highlight(juce::Component* target, Mode newMode);

    juce::Component* getWatchedTarget() const { return watchedTarget.get(); }
    Mode getMode() const { return mode; }

    static juce::Colour colourOf(Mode mode);

    void paint(juce::Graphics& g) override;
    /// Any press anywhere, while the ring shows.
    void mouseDown(const juce::MouseEvent& event) override;

    static constexpr int margin = 21;     ///< beyond the target on every side
    static constexpr int pulseTicks = 78; ///< at 60 Hz, 1.3 s
    static constexpr int frameRateHz = 60;

private:
    void place(juce::Component& target);
    void updateVisibility(juce::Component& target);
    void watch(juce::Component& target);
    void stopWatching();
    void stopAnimating();

    void timerCallback() override;
    void componentMovedOrResized(juce::Component&, bool, bool) override { follow(); }
    void componentVisibilityChanged(juce::Component&) override { follow(); }
    void componentEnablementChanged(juce::Component&) override { follow(); }
    void follow() { highlight(watchedTarget.get(), mode); }

    Mode mode = Mode::hidden;
    juce::WeakReference<juce::Component> watchedTarget;
    std::vector<juce::WeakReference<juce::Component>> watched;
    juce::Component* container = nullptr;
    float phase = 1.0f;
    bool listensToDesktop = false;
};

/// A window that keeps one ring for all its controls; a control's learn menu finds it up the
/// parent chain.
class MidiLearnRingOwner {
public:
    virtual ~MidiLearnRingOwner() = default;
    virtual MidiLearnHighlighter& getMidiLearnRing() = 0;
};

} // namespace Kivo
