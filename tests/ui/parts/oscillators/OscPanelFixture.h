/// The product's editor on the layers page over a playing engine, with the oscillator panel of the
/// first layer and the notes that it is heard by.
#pragma once

#include "support/Audio.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/parts/oscillators/OscItemParts.h"
#include "ui/parts/oscillators/sections/OscSections.h"
#include "ui/widgets/EngineContext.h"

namespace Kivo::test {

struct OscillatorPanel : EditorTest {
    OscillatorPanel() {
        openEditor();
        front().showPage(PageId::layers);
        pumpMessages(50);
    }

    GUI_Layer& page() {
        return dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
    }
    GUI_OscHeader& header() { return page().getOscillators().header; }
    GUI_OscItem& item(int slot = 0) {
        auto* shown = page().getOscillators().frame.getItem(slot);
        EXPECT_NE(shown, nullptr) << slot;
        return *shown;
    }
    OSC_PRESET& osc(int slot = 0) { return engine().image().oscillators[size_t(slot)]; }

    /// Makes the edit, which the panel commits a moment later, and waits until the field holds it
    /// and a commit has taken it to the engine. False when either never came.
    template <typename Edit, typename Stored>
    bool editAndCommit(Edit&& edit, Stored&& stored) {
        const auto stirs = [&] { return engine().getRestReport().stirs; };
        const auto before = stirs();
        edit();
        return pumpUntil([&] { return stored() && stirs() != before; });
    }
    /// A held note, after the edits have reached the engine.
    StereoSignal play(int note = middleC, uint8_t velocity = 100) {
        const auto played = playHeld({.keys = {note}, .velocity = velocity});
        const auto steady = [](const Signal& channel) {
            const auto part = slice(channel, 0.15, 0.3);
            return Signal(part.begin(), part.end());
        };
        return {steady(played.left), steady(played.right)};
    }
    double level(int note = middleC, uint8_t velocity = 100) {
        return rms(play(note, velocity).left);
    }
    double pitchOf(int note = middleC) { return pitch(play(note).left); }

    void restore(const OSC_PRESET& saved) {
        osc() = saved;
        engine().update();
        front().refreshAll();
        pumpMessages(20);
    }
};

} // namespace Kivo::test
