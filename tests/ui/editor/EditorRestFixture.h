/// Two editors over instances of their own, fed blocks by the test as a host would, so that one
/// may rest while the other is kept awake and what they show compared frame by frame.
#pragma once

#include "ui/editor/EditorFixture.h"
#include "ui/pages/retro/widgets/GUI_RetroLED.h"
#include "ui/widgets/meters/GUI_LEDMeter.h"
#include "ui/widgets/meters/LevelBars.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace Kivo::test {

inline constexpr int ticksPerMinute = 60 * PluginEditor_Front::timerHz;
/// What may differ between two editors that show the same: an edge that falls by the clock may
/// differ by a pixel or two. A display that lags or stops differs by far more.
inline constexpr int clockPixels = 8;
/// A shade that two drawings of one picture may differ by: the retro page's brushed metal is
/// drawn with noise of its own in each instance.
inline constexpr int shadeTolerance = 4;

inline bool differ(juce::Colour a, juce::Colour b) {
    const auto apart = [](uint8_t x, uint8_t y) {
        return std::abs(int(x) - int(y)) > shadeTolerance;
    };
    return apart(a.getRed(), b.getRed()) || apart(a.getGreen(), b.getGreen()) ||
           apart(a.getBlue(), b.getBlue()) || apart(a.getAlpha(), b.getAlpha());
}

inline int differingPixels(const juce::Image& a, const juce::Image& b) {
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight() + 1;
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += differ(a.getPixelAt(x, y), b.getPixelAt(x, y)) ? 1 : 0;
    return differing;
}

/// Where two pictures of one size differ, for the failure's message.
inline juce::Rectangle<int> whereDiffering(const juce::Image& a, const juce::Image& b) {
    juce::Rectangle<int> where;
    for (int y = 0; y < std::min(a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < std::min(a.getWidth(), b.getWidth()); ++x)
            if (differ(a.getPixelAt(x, y), b.getPixelAt(x, y)))
                where = where.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                        : where.getUnion({x, y, 1, 1});
    return where;
}

inline juce::Image pictureOf(juce::Component& component) {
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

/// An instance with its editor in a window of its own, fed blocks by the test as a host would.
struct Instance {
    Instance() {
        processor->prepareToPlay(editorTestRate, editorTestBlock);
        editor.reset(dynamic_cast<LumarEditor*>(processor->createEditor()));
        window.add(*editor, editor->getLocalBounds());
    }
    ~Instance() {
        window.removeChildComponent(editor.get());
        editor.reset();
    }
    PluginEditor_Front& front() { return editor->getFront(); }
    OS& engine() { return processor->getEngine(); }
    juce::Component& page(PageId id) { return front().getPage(id).getComponent(); }

    /// What a host plays in one frame.
    void play(juce::MidiBuffer midi = {}) {
        for (int i = 0; i < editorBlocksPerTick; ++i) {
            processor->processBlock(block, midi);
            midi.clear();
        }
    }
    /// What a host plays in one frame, then one tick of the front panel.
    void frame(juce::MidiBuffer midi = {}) {
        play(std::move(midi));
        front().tick();
    }

    std::unique_ptr<LumarAudioProcessor> processor = EditorTest::makeProcessor();
    TestWindow window{1600, 1200};
    std::unique_ptr<LumarEditor> editor;
    juce::AudioBuffer<float> block{2, editorTestBlock};
};

/// The time that the meters of two editors read while a test steps them side by side: it moves
/// a frame at a time, so that however long a busy machine keeps one editor from the other, their
/// meters fall alike.
struct FrameClock {
    static inline double time = 0.0;
    static double read() { return time; }

    FrameClock() { time = MeterScale::now(); }
    static void step() { time += 1.0 / PluginEditor_Front::timerHz; }
    /// Every meter under `root` reads this clock.
    static void give(juce::Component& root) {
        if (auto* bar = dynamic_cast<GUI_IndicatorBar*>(&root))
            bar->clock = read;
        if (auto* lights = dynamic_cast<GUI_LEDMeter*>(&root))
            lights->clock = read;
        if (auto* retroLights = dynamic_cast<GUI_RetroMeter*>(&root))
            retroLights->clock = read;
        for (auto* child : root.getChildren())
            give(*child);
    }
};

/// The frames of two editors side by side: the one kept awake is stirred before each, the
/// resting one steps as its own clocks would step it (`asItsClocks`) or on every frame.
inline void framesSideBySide(Instance& resting, Instance& awake, int count,
                             juce::MidiBuffer midi = {}, bool asItsClocks = false) {
    for (int i = 0; i < count; ++i) {
        FrameClock::step();
        awake.front().stirRest();
        awake.frame(midi);
        auto& front = resting.front();
        if (asItsClocks && front.isAsleep() && !front.getRestAlarm())
            resting.play();
        else
            resting.frame(midi);
        midi.clear();
    }
}

template <typename Wanted>
Wanted* findShowing(juce::Component& in) {
    if (auto* found = dynamic_cast<Wanted*>(&in); found != nullptr && in.isShowing())
        return found;
    for (auto* child : in.getChildren())
        if (auto* found = findShowing<Wanted>(*child))
            return found;
    return nullptr;
}

inline juce::MidiBuffer noteOn(int key = middleC) {
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
    return note;
}

inline juce::MidiBuffer allNotesOff() {
    juce::MidiBuffer off;
    off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
    return off;
}

} // namespace Kivo::test
