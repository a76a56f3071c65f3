/*
 * Keeps one queue per writing thread and hands the events to a listener, which empties both on
 * each change message, since JUCE may merge several messages into one.
 */
#include "engine/tasks/EventFIFO.h"

using Kivo::EngineEvent;

void EventFIFO::Queue::push(EngineEvent event) {
    // With a full queue the scoped write covers no index, so the lambda does not run.
    fifo.write(1).forEach([&](int index) { events[index] = event; });
}

EngineEvent EventFIFO::Queue::pop() {
    auto event = EngineEvent::none;
    fifo.read(1).forEach([&](int index) { event = events[index]; });
    return event;
}

void EventFIFO::push(EngineEvent event) {
    fromControls.push(event);
    sendChangeMessage();
}

void EventFIFO::announce() {
    if (fromAudio.fifo.getNumReady() > 0)
        sendChangeMessage();
}

EngineEvent EventFIFO::pop() {
    // The audio queue goes first: a button's event waits until that one is empty.
    const auto event = fromAudio.pop();
    return event != EngineEvent::none ? event : fromControls.pop();
}

EventFIFO_Listener::EventFIFO_Listener(EventFIFO& queue, Handler handler)
    : queue(queue), handler(std::move(handler)) {
    while (queue.pop() != EngineEvent::none) {
    }
    queue.addChangeListener(this);
}

void EventFIFO_Listener::changeListenerCallback(juce::ChangeBroadcaster*) {
    for (auto event = queue.pop(); event != EngineEvent::none; event = queue.pop())
        handler(event);
}
