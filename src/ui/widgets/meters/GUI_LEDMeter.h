/// The footer's stereo output meter: two rows of small square lights whose last one glows orange.
/// The footer's timer feeds it on the message thread.
#pragma once

#include "ui/widgets/meters/MeterScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Kivo {

class GUI_LEDMeter : public juce::Component {
public:
    static constexpr int numSegments = 14;

    /// Linear peak levels since the last call.
    void setLevels(float left, float right);

    int getLitSegments(int channel) const { return channels[size_t(channel)].lit; }

    void paint(juce::Graphics& g) override;

    MeterScale::Clock clock = MeterScale::now;

private:
    struct Channel {
        float level = 0.0f;    ///< shown share of the row, 0..1
        double lastTime = 0.0; ///< seconds
        int lit = 0;
    };

    /// True when the number of lit segments changed.
    bool update(Channel& channel, float gain, double time);

    std::array<Channel, 2> channels;
};

} // namespace Kivo
