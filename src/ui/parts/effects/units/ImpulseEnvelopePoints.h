/// The four points by which the impulse reverb's envelope editor shows and edits the curve that
/// shapes the response: the outer two fixed at its start and end, the inner two free between them,
/// each bending the segment that ends at it. No loop, grid or play position. For the message
/// thread.
#pragma once

#include "ui/widgets/envelopes/GUI_Envelope.h"

#include <functional>

namespace Kivo {
struct ImpulseEnvelope;
}

class ImpulseEnvelopePoints : public Kivo::GUI_Envelope::Delegate {
public:
    static constexpr int numPoints = 4;

    explicit ImpulseEnvelopePoints(Kivo::ImpulseEnvelope& envelope) : envelope(envelope) {}

    /// As the engine reads the record: ends and levels within 0..1, the second end not before the
    /// first.
    Kivo::envelope::Points getPoints() override;
    /// Stores the inner ends, the four levels and the three bends; the outer ends stay 0 and 1.
    void setPoints(const Kivo::envelope::Points& points) override;
    void editFinished() override;
    float getGridLength() override { return 0.0f; }
    bool isLoopEnabled() override { return false; }
    int getLoopStart() override { return 0; }
    int getLoopEnd() override { return 0; }
    void setLoopStart(int) override {}
    void setLoopEnd(int) override {}
    juce::String getTimeText(float time) override { return juce::String(time, 2); }

    /// After every step of an edit, and once it ends.
    std::function<void()> onChange, onEditFinished;

private:
    Kivo::ImpulseEnvelope& envelope;
};
