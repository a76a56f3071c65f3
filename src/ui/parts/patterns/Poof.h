/// A puff where a note or step was just erased: a rounded outline over the front panel that fades
/// and may grow for half a second, then deletes itself. It goes at once with the front panel. For
/// the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Poof final : public juce::Component,
                   private juce::Timer,
                   private juce::AsyncUpdater,
                   private juce::ComponentListener {
public:
    static constexpr double lifeSeconds = 0.5;
    static constexpr int frameMs = 16;
    static constexpr int growth = 5; ///< pixels on every side, at the end

    /// `area` is in the target's coordinates. The puff owns itself; without a front panel above
    /// the target it draws nothing and still goes after its half second.
    static Poof* show(juce::Component& target, juce::Rectangle<int> area, bool fade = true,
                      bool grow = true);

    /// 0 at the start, 1 at the end of its life.
    float getProgress() const;
    juce::Colour getColour() const { return colour; }
    juce::Rectangle<float> getOutline() const;

    void paint(juce::Graphics& g) override;

    /// Every puff that is alive.
    static int countAlive();

private:
    Poof(juce::Component& target, juce::Rectangle<int> area, bool fade, bool grow);
    ~Poof() override;

    void timerCallback() override;
    void handleAsyncUpdate() override { delete this; }
    void componentBeingDeleted(juce::Component&) override { delete this; }

    juce::Component* host = nullptr;
    const juce::Colour colour;
    const double start;
    juce::Rectangle<int> area;
    const bool fade, grow;
};
