/// The arpeggiator page of an open editor over a playing engine, with the helpers that its tests
/// share: its instances and grids, the grid commands, and the onsets of a held chord.
#pragma once

#include "base/files/Paths.h"
#include "engine/OS.h"
#include "support/Audio.h"
#include "support/TempFolder.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/commands/EditorCommands.h"
#include "ui/pages/arpeggiator/ArpeggiatorPage.h"
#include "ui/parts/patterns/ArpPatternEdits.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <gtest/gtest.h>

namespace Kivo::test {

/// Notes that start in a signal: the level rises past a tenth of its peak after it fell below a
/// fiftieth.
inline int countOnsets(Samples signal) {
    constexpr size_t window = 44; // a millisecond
    std::vector<double> levels;
    for (size_t start = 0; start + window <= signal.size(); start += window)
        levels.push_back(rms(signal.subspan(start, window)));
    const double loudest = *std::ranges::max_element(levels);
    int onsets = 0;
    bool quiet = true;
    for (const double level : levels) {
        if (quiet && level > loudest * 0.1) {
            ++onsets;
            quiet = false;
        } else if (level < loudest * 0.02) {
            quiet = true;
        }
    }
    return onsets;
}

struct ArpeggiatorPage : EditorTest {
    ArpeggiatorPage() {
        Paths::setUserFolder(home.file());
        GUI_PatternEditorItem::dragRepeatMs = 0;
        // Notes that end at once, so that each arpeggiated one is heard apart.
        for (auto& layer : engine().image().layers)
            layer.amp.release = 0;
        engine().update();
        openEditor();
        show();
    }
    ~ArpeggiatorPage() override {
        Paths::setUserFolder(previousUserFolder);
        GUI_PatternEditorItem::dragRepeatMs = repeatMs;
    }

    void show() {
        editor->showPage(PageId::arpeggiator);
        pumpMessages(20);
    }
    GUI_ArpeggiatorWrapper& wrapper() {
        return dynamic_cast<GUI_ArpeggiatorWrapper&>(
            front().getPage(PageId::arpeggiator).getComponent());
    }
    GUI_Arpeggiator& body() { return wrapper().getBody(); }
    GUI_ArpeggiatorInstance& instance(int tab = 0) { return body().getInstance(tab); }
    GUI_ArpPatternEditor& grid(int tab = 0) { return instance(tab).getPatternEditor().getGrid(); }
    template <typename Control>
    Control& control(const char* name, int tab = 0) {
        auto* found = dynamic_cast<Control*>(instance(tab).findControl(name));
        if (found == nullptr)
            throw std::logic_error(std::string("no control ") + name);
        return *found;
    }
    void command(Kivo::EditorCommand id, int tab = 0) {
        juce::ApplicationCommandTarget::InvocationInfo info(Kivo::commandId(id));
        grid(tab).perform(info);
        pumpMessages(5);
    }
    /// Onsets of a held chord over two seconds.
    int onsetsOfChord() {
        return countOnsets(playHeld({.seconds = 2.0, .keys = {60, 64, 67}}).left);
    }
    ARP_PRESET& arp() { return engine().image().arp; }
    /// The preset's own arpeggiator on, with a pattern of this many steps, as the page shows it.
    void playPatternOf(int16_t steps) {
        arp().enabled = 1;
        arp().length = steps;
        editor->getDirectMemory().refreshAll();
        editor->refreshAll();
        pumpMessages(10);
    }
    ARP_PATTERN_PRESET& pattern() { return engine().image().arpPattern; }
    /// Pixels of a step's centre and of a pitch's row on the main grid.
    juce::Point<int> spot(int step, int pitch) {
        const auto& g = grid();
        const float width = g.getStepWidth();
        const float row = float(g.getHeight() - ArpPattern::noteHeight) / ArpPattern::pitchRows;
        return {int((float(step) + 0.5f) * width),
                int(float(ArpPattern::highestPitch - pitch) * row) + ArpPattern::noteHeight / 2};
    }

    const juce::File previousUserFolder = Paths::userFolder();
    const int repeatMs = GUI_PatternEditorItem::dragRepeatMs;
    const TempFolder home;
};

} // namespace Kivo::test
