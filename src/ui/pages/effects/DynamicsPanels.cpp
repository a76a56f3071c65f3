/*
 * Binds the dials of three effect panels to one group's stored settings and keeps their pictures
 * moving. Each constructor takes its record from chain(), hands addControls() the dials with the
 * fields they edit, and then adds its picture, which updateDisplay() refreshes or repaints. The
 * ducker also names a modulation destination for each dial. The follower draws its two traces from
 * the group's running effect, so it sets that effect's display flag when built and clears it when
 * destroyed.
 */
#include "ui/pages/effects/DynamicsPanels.h"

#include "dsp/effects/units/Follower.h"
#include "engine/OS.h"
#include "modulation/DestIndex.h"
#include "ui/editor/EditorContext.h"
#include "ui/pages/effects/ValueTexts.h"

namespace {

using Kivo::GroupDest;

// Serves as both ends of the shape dial, which therefore runs from -127 to 127 with 0 in the
// middle.
constexpr int maxShape = 127;
/// The length holds at its default over this share of the dial's travel.
constexpr double lengthDetentWidth = 0.15;
constexpr float traceAlpha = 0.3f;

} // namespace

GUI_FX_Ducker::GUI_FX_Ducker(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::ducker, group, "ducker", Kivo::Colour::fx4) {
    auto& record = chain().ducker;
    const int g = Kivo::fxGroupIndex(group);
    addControls({
        {.control = &depth,
         .name = "Depth",
         .field = record.depth,
         .destination = destIndex(g, GroupDest::duckerDepth)},
        {.control = &length,
         .name = "Length",
         .field = record.length,
         .destination = destIndex(g, GroupDest::duckerLength)},
        {.control = &shape,
         .name = "Shape",
         .field = record.shape,
         .destination = destIndex(g, GroupDest::duckerShape),
         .minimum = -maxShape,
         .maximum = maxShape},
    });
    // The detent and the double-click below must name the same default, or the dial would hold at
    // one value and return to another.
    length.setDefaultValue(defaultLength, lengthDetentWidth);
    length.setDoubleClickReturnValue(true, defaultLength);
    addVisualiser(visualiser);
}

void GUI_FX_Ducker::updateDisplay() {
    visualiser.refresh();
}

GUI_FX_EnvFollower::GUI_FX_EnvFollower(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::follower, group, "follower", Kivo::Colour::fx4) {
    auto& record = chain().follower;
    // The delay dial holds an index, not an amount: with 24 entries its maximum is 23, the last
    // one in the text list.
    addControls({
        {.control = &gain, .name = "Gain", .field = record.gain},
        {.control = &attack, .name = "Attack", .field = record.attack},
        {.control = &release, .name = "Release", .field = record.release},
        {.control = &delay,
         .name = "Delay",
         .field = record.delay,
         .maximum = numFollowerDelays - 1,
         .updatesUnit = true},
    });
    for (auto* time : {&attack, &release})
        time->textFromValueFunction = getFollowerTimeText;
    delay.textFromValueFunction = getFollowerDelayText;
    // Assigning a text function does not change the text already shown, so each of these dials is
    // told to rebuild it.
    for (auto* dial : {&attack, &release, &delay})
        dial->updateText();

    input.setName("vis1");
    envelope.setName("vis2");
    // The lookup can give null, and both traces then stay without a source. The taps are members
    // of the effect and are passed by address; the flag is set once both are connected.
    if (auto* follower = groupEngine().effect<Kivo::fx::Follower>(FXId::follower)) {
        input.setSource(&follower->inputTap, true, getAccentColourId(), traceAlpha, 0.0f);
        envelope.setSource(&follower->envelopeTap, false, getAccentColourId(), traceAlpha, 0.0f);
        follower->display = true;
    }
    addDecoration(input);
    addDecoration(envelope);
}

GUI_FX_EnvFollower::~GUI_FX_EnvFollower() {
    // Looks the effect up afresh instead of keeping a pointer from the constructor, and does
    // nothing when there is none.
    if (auto* follower = groupEngine().effect<Kivo::fx::Follower>(FXId::follower))
        follower->display = false;
}

void GUI_FX_EnvFollower::updateDisplay() {
    input.repaint();
    envelope.repaint();
}

GUI_FX_BBoost::GUI_FX_BBoost(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::boost, group, "boost", Kivo::Colour::fx4),
      visualiser(groupEngine().effect(FXId::boost)) {
    auto& record = chain().boost;
    addControls({
        {.control = &low, .name = "Low", .field = record.low},
        {.control = &mid, .name = "Mid", .field = record.mid},
        {.control = &frequency, .name = "Freq", .field = record.frequency},
        {.control = &high, .name = "High", .field = record.high},
    });
    addVisualiser(visualiser);
}

void GUI_FX_BBoost::updateDisplay() {
    visualiser.refresh();
}
