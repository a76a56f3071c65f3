/// Carries short commands, such as "next preset", from MIDI controllers on the audio thread and
/// from buttons on the message thread to one listener on the message thread.
#pragma once

#include "model/Limits.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <functional>

namespace Kivo {

/// The values are four-character codes.
enum class EngineEvent : int32_t {
    none = 0,
    previousPreset = 0x3C505253, // <PRS
    nextPreset = 0x3E505253,     // >PRS
    previousFolder = 0x3C464C44, // <FLD
    nextFolder = 0x3E464C44,     // >FLD
    randomPreset = 0x52505253,   // RPRS
};

} // namespace Kivo

/// Each writer has a queue of its own, which holds 63 events and drops any more.
class EventFIFO final : public juce::ChangeBroadcaster {
public:
    /// Message thread.
    void push(Kivo::EngineEvent event);

    /// Posts no message: the listener hears of the event from the next announce().
    void pushFromAudioThread(Kivo::EngineEvent event) { fromAudio.push(event); }
    void announce();

    /// The oldest event of a writer, or `none`. Message thread.
    Kivo::EngineEvent pop();

private:
    struct Queue {
        static constexpr int size = Kivo::editorEventCapacity;

        void push(Kivo::EngineEvent event);
        Kivo::EngineEvent pop();

        juce::AbstractFifo fifo{size};
        std::array<Kivo::EngineEvent, size> events{};
    };

    Queue fromAudio, fromControls;
};

/// An open editor's end of the queue. Commands from before its time are dropped.
class EventFIFO_Listener final : private juce::ChangeListener {
public:
    using Handler = std::function<void(Kivo::EngineEvent)>;

    EventFIFO_Listener(EventFIFO& queue, Handler handler);
    ~EventFIFO_Listener() override { queue.removeChangeListener(this); }

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    EventFIFO& queue;
    const Handler handler;
};
