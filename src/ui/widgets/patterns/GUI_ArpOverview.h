/// The arpeggiator thumbnail of the layer tabs and of the overview card's strips: the pattern or
/// the sequence of an arpeggiator as a piano roll of thin bars, the notes under the play position
/// lit, and a fading play-position line. Reads the records it is given while painting; the owner
/// points it at them again after a load. For the message thread.
#pragma once

#include "model/preset/Arpeggiator.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

class GUI_ArpOverview : public juce::Component {
public:
    explicit GUI_ArpOverview(const juce::String& name);

    /// The owner passes the sequence in sequence mode and the pattern otherwise; either may be
    /// null. `presetLevel` is kept for the owner.
    void setPattern(const ARP_PRESET* arp, const ARP_PATTERN_PRESET* pattern,
                    const SEQUENCE_PRESET* sequence, int presetLevel);
    /// In steps; negative hides the line. Repaints only when it moved.
    void setPlayPosition(float steps);

    float getPlayPosition() const { return playPosition; }
    int getLowNote() const { return lowNote; }
    int getHighNote() const { return highNote; }
    const ARP_PRESET* getArp() const { return arp; }
    const ARP_PATTERN_PRESET* getArpPattern() const { return pattern; }
    const SEQUENCE_PRESET* getSequence() const { return sequence; }

    /// One bar of the roll, in the component's pixels.
    struct Bar {
        juce::Rectangle<float> area;
        bool current = false;
    };
    /// What `paint` draws; empty while nothing but the background shows.
    std::vector<Bar> getBars() const;
    /// Whether anything at all is drawn: the arpeggiator is on and has a pattern or a sequence.
    bool isShowing() const;
    /// The steps that the picture spans, 0..256.
    int getLength() const;

    /// Background colour id; 0 or less fills nothing.
    int backgroundColourId;

    void paint(juce::Graphics& g) override;

    static constexpr int lowestNote = -48, highestNote = 79;

private:
    const ARP_PRESET* arp = nullptr;
    const ARP_PATTERN_PRESET* pattern = nullptr;
    const SEQUENCE_PRESET* sequence = nullptr;
    int presetLevel = 0;
    int lowNote = lowestNote, highNote = highestNote;
    float playPosition = -1.0f;
};

} // namespace Kivo
