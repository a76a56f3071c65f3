// Every control of the seven sections of a layer and of its key-zone rows is bound to the sound:
// dragged or clicked with the mouse in the editor's window (a menu by choosing one of its items),
// it changes the layer's record, the change survives a saved and restored state, and a chord
// played through the layer sounds different.

#include "dsp/core/Random.h"
#include "model/preset/Layer.h"
#include "support/Audio.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/layers/GUI_Ctrl.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/pages/layers/GUI_TabSelector.h"
#include "ui/pages/layers/GUI_ZonePicker.h"
#include "ui/pages/layers/GUI_ZoneRow.h"
#include "ui/pages/layers/modulators/GUI_ModEnvelope.h"
#include "ui/pages/layers/modulators/GUI_StepLFO.h"
#include "ui/pages/layers/sections/GUI_Amp.h"
#include "ui/pages/layers/sections/GUI_Filter.h"
#include "ui/pages/layers/sections/GUI_FuncMatrix.h"
#include "ui/pages/layers/sections/GUI_ModMatrix.h"
#include "ui/support/UnheardControls.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace Kivo::test {
namespace {

constexpr UnheardControl unheard[] = {
    {"Control", "Osc mode", "the layer plays one oscillator, so which of them plays is the same"},
    {"Amp", "Dclk", "it shapes the first milliseconds of each onset, within one measured stretch"},
    {"LFO 1 page 3", "Trigger", "from a reset engine the steps start at the first step either way"},
    {"LFO 1 page 4", "Trigger", "from a reset engine the steps start at the first step either way"},
    {"ENV1", "Trigger", "from a reset engine the envelope starts at its first point either way"},
    {"ENV1", "X-Grid", "the grid only guides the editing of the points; the points sound"},
    {"ENV1", "Y-Grid", "the grid only guides the editing of the points; the points sound"},
};

/// The controls that a user edits in what shows of a section: dials and sliders, menus and
/// switches. The tabs and the LFO card's view switch change what shows, not what is stored.
void collect(juce::Component& parent, std::vector<juce::Component*>& found,
             juce::StringArray& disabled) {
    for (auto* child : parent.getChildren()) {
        if (!child->isVisible())
            continue;
        if (!child->isEnabled()) {
            disabled.add(child->getName());
            continue;
        }
        auto* button = dynamic_cast<juce::Button*>(child);
        const bool isViewSwitch =
            dynamic_cast<GUI_TabSelector::GUI_TabSelectorButton*>(child) != nullptr ||
            dynamic_cast<GUI_LFOSettings*>(child) != nullptr;
        const bool editable = dynamic_cast<juce::Slider*>(child) != nullptr ||
                              dynamic_cast<juce::ComboBox*>(child) != nullptr ||
                              (button != nullptr && button->getClickingTogglesState());
        // Choosing the item of a radio row that is chosen already changes nothing.
        const bool chosen =
            button != nullptr && button->getRadioGroupId() != 0 && button->getToggleState();
        if (editable && !isViewSwitch && !chosen && child->isEnabled())
            found.push_back(child);
        else
            collect(*child, found, disabled);
    }
}

/// Scrolls the views that hold the control so that the mouse can reach it.
void reveal(juce::Component& control) {
    for (auto* parent = control.getParentComponent(); parent != nullptr;
         parent = parent->getParentComponent())
        if (auto* viewport = dynamic_cast<juce::Viewport*>(parent)) {
            auto* viewed = viewport->getViewedComponent();
            const auto area = viewed->getLocalArea(&control, control.getLocalBounds());
            viewport->setViewPosition(0, std::max(0, area.getY() - 4));
        }
}

/// "entry3 " for a control of a matrix's third row; empty elsewhere.
juce::String rowOf(juce::Component& control) {
    for (auto* parent = control.getParentComponent(); parent != nullptr;
         parent = parent->getParentComponent())
        if (parent->getName().startsWith("entry"))
            return parent->getName() + " ";
    return {};
}

constexpr int chord[] = {48, 55, 64, 72};
constexpr int leadIn = 36;
constexpr double leadInSeconds = 0.1;
constexpr double heldSeconds = 0.4, tailSeconds = 0.3, stretchSeconds = 0.05;
/// The smallest change of a band's level that counts as heard, in decibels.
constexpr double audible = 0.5;

/// The level of each octave band, in each stretch of time, of the left and the right side, in
/// decibels, with bands far below the loudest held at that floor.
std::vector<double> bandLevels(const StereoSignal& sound) {
    constexpr double floorBelowLoudest = 50.0;
    std::vector<double> levels;
    for (const auto* side : {&sound.left, &sound.right})
        for (double from = 0.0; from + stretchSeconds <= heldSeconds + tailSeconds;
             from += stretchSeconds) {
            const Spectrum spectrum(slice(*side, from, from + stretchSeconds));
            for (double low = 62.5; low < 16000.0; low *= 2.0)
                levels.push_back(10.0 * std::log10(spectrum.energy(low, 2.0 * low) + 1e-30));
        }
    const double loudest = *std::ranges::max_element(levels);
    for (auto& level : levels)
        level = std::max(level, loudest - floorBelowLoudest);
    return levels;
}

double difference(const StereoSignal& a, const StereoSignal& b) {
    const auto first = bandLevels(a), second = bandLevels(b);
    double largest = 0.0;
    for (size_t i = 0; i < first.size(); ++i)
        largest = std::max(largest, std::abs(first[i] - second[i]));
    return largest;
}

using Bytes = std::vector<uint8_t>;

template <typename Record>
Bytes bytesOf(const Record& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    return {bytes, bytes + sizeof(record)};
}

struct EveryLayerControl : EditorTest {
    EveryLayerControl() {
        restored->prepareToPlay(editorTestRate, editorTestBlock);
        prepare();
        openEditor();
        front().showPage(PageId::layers);
        pumpMessages(50);
    }

    LAY_PRESET& layer() { return engine().image().layers[0]; }
    GUI_LayerItem& item() {
        auto& page = dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
        return *page.getFrame().getItem(0);
    }

    /// Every modulator of the layer reaches what is heard: each source has a route of its own,
    /// the functions read the LFOs and envelopes, both filters play in parallel with their
    /// envelopes, and the steps differ from one another.
    void prepare() {
        auto& record = layer();
        for (auto& filter : record.filters) {
            filter.enabled = 1;
            filter.cutoff = 70;
            filter.resonance = 50;
            filter.envelopeAmount = 60;
            filter.decay = 40;
            filter.sustain = 40;
        }
        // Filters that saturate, so that their drive is heard too.
        record.filters[0].type = FilterType::qualityLowPass24;
        record.filters[1].type = FilterType::qualityBandPass12;
        record.filterRouting.parallel = 1;
        record.amp.volume = 60; // room for the routes to the volume above and below
        record.amp.decay = 50;
        record.amp.sustain = 90;
        record.portamento.enabled = 1;
        record.portamento.speed = 3; // 1/16: the chord glides from the note before it
        const struct {
            const char* source;
            const char* destination;
        } routes[] = {
            {"LFO1", "Vol"},  {"LFO2", "Pan"},   {"step1", "Cut"}, {"step2", "Res"},
            {"env1", "Vol"},  {"env2", "Cut2"},  {"env3", "Pan"},  {"env4", "Cut"},
            {"func1", "Res"}, {"func2", "Res2"}, {"func3", "Cut"}, {"func4", "Pan"},
            {"func5", "Drv"}, {"vel", "Cut2"},
        };
        for (size_t slot = 0; slot < record.modSlots.size(); ++slot) {
            auto& row = record.modSlots[slot];
            row.source.assign(routes[slot].source);
            row.destination.assign(routes[slot].destination);
            row.amount = 60;
            row.enabled = 1;
        }
        const char* functionSources[][2] = {{"LFO1", "env1"},
                                            {"LFO2", "env2"},
                                            {"step1", "env3"},
                                            {"step2", "env4"},
                                            {"vel", "LFO1"}};
        for (size_t slot = 0; slot < record.functions.size(); ++slot) {
            auto& function = record.functions[slot];
            function.sourceA.assign(functionSources[slot][0]);
            function.sourceB.assign(functionSources[slot][1]);
            function.enabled = 1;
        }
        for (auto& lfo : record.lfos) {
            lfo.speed = 20; // a few cycles within the chord
            lfo.speedEnvelope = {.delay = 10, .attack = 20, .level = 60};
            lfo.depthEnvelope = {.delay = 10, .attack = 20, .level = 40};
            lfo.depth = 80;
            lfo.trigger = LfoTrigger::noteOn; // from each note, so that two renders sound the same
            lfo.startPhase = 64; // half a cycle from either end, where the offset would wrap round
        }
        for (auto& steps : record.stepModulators) {
            steps.speed = 0.3f;
            for (size_t k = 0; k < steps.steps.size(); ++k)
                steps.steps[k].value = int8_t(k % 2 == 0 ? 127 : -127);
        }
        for (auto& envelope : record.envelopes) {
            envelope.speed = 0.3f;
            envelope.looped = 1;
        }
        engine().update();
        engine().commit(&SoundEngine::rebuildLayerModMatrix, 0);
    }

    /// The chord held for a moment and its tail, from an engine that has forgotten its last sound.
    StereoSignal render() {
        waitForCommit();
        engine().reset(false);
        setRandomSeed(1);
        // A short note first, from which the chord's notes glide.
        juce::MidiBuffer before, on, off;
        before.addEvent(juce::MidiMessage::noteOn(1, leadIn, uint8_t{100}), 0);
        on.addEvent(juce::MidiMessage::noteOff(1, leadIn), 0);
        for (const int note : chord)
            on.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{100}), 0);
        for (const int note : chord)
            off.addEvent(juce::MidiMessage::noteOff(1, note), 0);
        playStereo(*processor, leadInSeconds, before);
        auto sound = playStereo(*processor, heldSeconds, on);
        const auto tail = playStereo(*processor, tailSeconds, off);
        sound.left.insert(sound.left.end(), tail.left.begin(), tail.left.end());
        sound.right.insert(sound.right.end(), tail.right.begin(), tail.right.end());
        return sound;
    }

    /// Moves the control to the far end of its range, to another item or to its other state, with
    /// the mouse where the mouse can, and waits for the commit.
    void edit(juce::Component& control) {
        reveal(control);
        if (auto* slider = dynamic_cast<juce::Slider*>(&control)) {
            const double value = slider->getValue();
            const bool down = value - slider->getMinimum() > slider->getMaximum() - value;
            const int distance = 600;
            if (slider->isHorizontal() ||
                slider->getSliderStyle() == juce::Slider::RotaryHorizontalDrag)
                window.drag(*slider, {down ? -distance : distance, 0});
            else
                window.drag(*slider, {0, down ? distance : -distance});
        } else if (auto* menu = dynamic_cast<juce::ComboBox*>(&control)) {
            // A destination menu is filled as it opens; the first item of a matrix is "---",
            // which takes the route away.
            if (auto* dropdown = dynamic_cast<GUI_DropdownMenu*>(menu);
                dropdown && dropdown->onShowPopup)
                dropdown->onShowPopup();
            const int index = menu->getSelectedItemIndex();
            menu->setSelectedItemIndex(index != 0 ? 0 : menu->getNumItems() - 1,
                                       juce::sendNotification);
        } else {
            window.click(control);
        }
        pumpMessages(10);
    }

    /// The layer and the key zones as a restored state holds them.
    std::pair<Bytes, Bytes> restoredRecords() {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        restored->setStateInformation(state.getData(), int(state.getSize()));
        const auto& preset = restored->getEngine().image();
        return {bytesOf(preset.layers[0]), bytesOf(preset.keyZones)};
    }

    /// Each edit is stored, kept by the state and heard; the layer is put back after each, as an
    /// undo puts it back.
    void expectBound(const juce::String& what, const std::function<void()>& change) {
        const auto before = bytesOf(layer());
        const auto zonesBefore = bytesOf(engine().image().keyZones);
        change();
        // A busy machine may take a while over a coalesced commit.
        (void)pumpUntil([&] {
            return bytesOf(layer()) != before || bytesOf(engine().image().keyZones) != zonesBefore;
        });
        pumpMessages(20);
        const auto after = bytesOf(layer());
        const auto zonesAfter = bytesOf(engine().image().keyZones);
        const bool stored = after != before || zonesAfter != zonesBefore;
        EXPECT_TRUE(stored) << what << " stores nothing";
        const auto [kept, keptZones] = restoredRecords();
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i]) {
                EXPECT_EQ(kept[i], after[i]) << what << " is not kept at byte " << i;
                break;
            }
        EXPECT_EQ(keptZones, zonesAfter) << what << ": the zones are not kept";
        if (stored && !isUnheard(unheard, section, name)) {
            const double change = difference(base, render());
            EXPECT_GT(change, heard)
                << what << " is not heard: " << change << " dB against " << atRest << " dB at rest";
        }
        std::memcpy(&layer(), before.data(), before.size());
        std::memcpy(&engine().image().keyZones, zonesBefore.data(), zonesBefore.size());
        engine().update();
        engine().commit(&SoundEngine::rebuildLayerModMatrix, 0);
        editor->getDirectMemory().refreshAll();
        front().refreshAll();
        pumpMessages(20);
    }

    void listen() {
        render(); // the first sound settles what is smoothed
        base = render();
        ASSERT_GT(peak(base.left), 1e-3) << "the prepared layer plays on the left";
        ASSERT_GT(peak(base.right), 1e-3) << "and on the right";
        atRest = std::max(difference(base, render()), difference(base, render()));
        heard = std::max(audible, 2.0 * atRest);
    }

    /// Every control that shows of a section's current page and view.
    void expectEveryControlBound(GUI_ComponentGroup& group, const juce::String& view,
                                 std::set<juce::Component*>& done) {
        std::vector<juce::Component*> found;
        juce::StringArray disabled;
        collect(group, found, disabled);
        ASSERT_FALSE(found.empty()) << view;
        // On the prepared layer every control applies; only the depth rings wait for a source
        // chosen on the modulation page.
        disabled.removeString("moddepth");
        EXPECT_TRUE(disabled.isEmpty())
            << view << ": " << disabled.joinIntoString(", ") << " greyed";
        section = view;
        for (auto* control : found) {
            if (!done.insert(control).second)
                continue; // shared by the pages, tried on the first
            name = control->getName();
            if (name.isEmpty() || name == "!")
                name = control->getParentComponent()->getName() + " power";
            expectBound(view + " " + rowOf(*control) + name, [&] { edit(*control); });
        }
    }

    void expectEveryPageBound(GUI_ComponentGroup& group) {
        std::set<juce::Component*> done;
        for (int page = 0; page < std::max(group.getNumPages(), 1); ++page) {
            group.setPage(page);
            pumpMessages(10);
            expectEveryControlBound(group, group.getName() + " page " + juce::String(page + 1),
                                    done);
        }
    }

    std::unique_ptr<LumarAudioProcessor> restored = std::make_unique<LumarAudioProcessor>(false);
    StereoSignal base;
    double atRest = 0.0, heard = audible;
    juce::String section, name;
};

TEST_F(EveryLayerControl, OfTheControlAmpAndFilterSectionsIsStoredKeptAndHeard) {
    listen();
    expectEveryPageBound(item().getControlSection());
    expectEveryPageBound(item().getAmpSection());
    expectEveryPageBound(item().getFilterSection());
}

TEST_F(EveryLayerControl, OfTheLfoStepAndEnvelopeSectionsIsStoredKeptAndHeard) {
    listen();
    auto& lfos = item().getStepLfoSection();
    std::set<juce::Component*> done;
    for (int page = 0; page < lfos.getNumPages(); ++page) {
        lfos.setPage(page);
        pumpMessages(10);
        const auto view = "LFO 1 page " + juce::String(page + 1);
        expectEveryControlBound(lfos, view, done);
        if (page < GUI_LayerItem::GUI_StepLFO::numLfos) {
            lfos.showLFOSettings(page, true);
            expectEveryControlBound(lfos, view + " settings", done);
            lfos.showLFOSettings(page, false);
        }
    }
    expectEveryPageBound(item().getEnvelopeSection());
}

TEST_F(EveryLayerControl, OfTheMatrixRowsIsStoredKeptAndHeard) {
    listen();
    expectEveryPageBound(item().getModMatrixSection());
    if (!item().isFunctionMatrixExpanded())
        item().toggleFunctionMatrix();
    pumpMessages(10);
    expectEveryPageBound(item().getFuncMatrixSection());
}

TEST_F(EveryLayerControl, OfTheKeyZoneRowsIsStoredKeptAndHeard) {
    // The layer plays the two lower notes of the chord, in the lower of two zones.
    engine().image().keyZones = {
        .count = 2,
        .zones = {{{.enabled = 1, .low = 0, .high = 59}, {.enabled = 1, .low = 60, .high = 127}}}};
    layer().keyZone = 0;
    engine().update();
    editor->getDirectMemory().refreshAll();
    front().refreshAll();
    listen();

    auto& picker = item().getControlSection().zone;
    window.click(picker);
    ASSERT_NE(picker.getBox(), nullptr);
    section = "Zones";
    const auto row = [&](int index) -> GUI_ZoneRow& { return picker.getBox()->getRow(index); };
    // Where a key's right edge lies in the row's strip, in the row.
    const auto keyRight = [&](int index, int note) {
        auto& keys = row(index).keyboard;
        return keys.getX() + int(keys.getRectangleForKey(note).getRight());
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the layer's zone switched off", [&] { window.click(row(0).enable); }},
        {"the layer's zone from note 50", [&] { row(0).chooseNote(50, true); }},
        {"the layer's zone up to note 70", [&] { row(0).chooseNote(70, false); }},
        {"the layer assigned to the upper zone", [&] { window.click({row(1), {200, 30}}); }},
        {"the high edge dragged over two keys",
         [&] {
             const auto& bar = row(0).bar;
             const int from = keyRight(0, 59) - 1, y = bar.getY() + bar.getHeight() / 2;
             window.drag({row(0), {from, y}}, {keyRight(0, 72) - keyRight(0, 59), 0});
         }},
    };
    for (const auto& [what, change] : cases) {
        name = what;
        expectBound(what, [&] {
            change();
            pumpMessages(20);
        });
        if (picker.getBox() == nullptr)
            window.click(picker);
        ASSERT_NE(picker.getBox(), nullptr) << what;
    }
}

} // namespace
} // namespace Kivo::test
