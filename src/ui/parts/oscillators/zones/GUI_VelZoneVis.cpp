/*
 * Shows an oscillator's velocity range as a bar, lights the cells of held notes and stores what a
 * drag makes of the range. Note callbacks write one atomic entry per note and raise a flag, which
 * repaintIfDirty turns into a repaint while it passes the enabled state back to them. A drag
 * starts from the values copied at the press, writes its result into the preset image, refreshes
 * the bindings and commits.
 */
#include "ui/parts/oscillators/zones/GUI_VelZoneVis.h"
#include "model/preset/Preset.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

using OscZones::Handle;
constexpr int cells = OscZones::highestValue;
constexpr int leftCorners = 9, rightCorners = 6;

} // namespace

GUI_VelZoneVis::GUI_VelZoneVis(EditorContext& context, int oscillator)
    : SkinnedComponent("velvis"), editor(context), slot(oscillator), watches(context) {
    // The table is filled before the listener is added below, so no note can be overwritten and
    // relaxed stores are enough.
    for (auto& velocity : velocities)
        velocity.store(noteOff, std::memory_order_relaxed);
    auto& stored = range();
    watches.watch({Kivo::BoundField(stored.fadeIn), Kivo::BoundField(stored.low),
                   Kivo::BoundField(stored.high), Kivo::BoundField(stored.fadeOut)},
                  [this] { repaint(); });
    editor.getKeyboardState().addListener(this);
}

GUI_VelZoneVis::~GUI_VelZoneVis() {
    editor.getKeyboardState().removeListener(this);
}

Kivo::FadedRange& GUI_VelZoneVis::range() const {
    return editor.image().oscillators[size_t(slot)].velocityRange;
}

void GUI_VelZoneVis::handleNoteOn(juce::MidiKeyboardState*, int, int note, float velocity) {
    if (note < 0 || note >= int(velocities.size()) || !listening.load())
        return;
    // Truncated to 0..127, so 0.5 becomes 63. The entry is written before the flag, so that the
    // repaint which clears the flag finds it.
    velocities[size_t(note)].store(uint8_t(std::clamp(velocity, 0.0f, 1.0f) * cells));
    dirty.store(true);
}

// Taken even while not listening, so that a note which began before the bar was disabled still
// goes out.
void GUI_VelZoneVis::handleNoteOff(juce::MidiKeyboardState*, int, int note, float) {
    if (note < 0 || note >= int(velocities.size()))
        return;
    if (velocities[size_t(note)].exchange(noteOff) != noteOff)
        dirty.store(true);
}

void GUI_VelZoneVis::repaintIfDirty() {
    listening.store(isEnabled());
    // Reading and clearing in one step keeps a note that arrives in between from being lost.
    if (dirty.exchange(false))
        repaint();
}

int GUI_VelZoneVis::velocityAt(float x) const {
    const float width = float(std::max(getWidth(), 1));
    return std::clamp(int(x * cells / width), 0, cells - 1) + 1;
}

void GUI_VelZoneVis::mouseDown(const juce::MouseEvent& event) {
    pressedVelocity = velocityAt(event.position.x);
    pressed = OscZones::Values::of(range());
    dragged = OscZones::velocityHandleAt(pressed, pressedVelocity);
    dragging = dragged != Handle::none;
}

void GUI_VelZoneVis::mouseDrag(const juce::MouseEvent& event) {
    if (!dragging)
        return;
    const float width = float(std::max(getWidth(), 1));
    // The same scale as velocityAt but without its clamp, so a drag may go on past the bar. At 254
    // pixels wide, a press at 100 is velocity 51 and a drag to 120 gives 60 - 51 + 1 = 10.
    const int delta = int(event.position.x * cells / width) - pressedVelocity + 1;
    auto& stored = range();
    stored = OscZones::dragVelocities(pressed, dragged, delta, event.mods.isShiftDown());
    auto& binder = editor.getDirectMemory();
    for (auto* field : {&stored.fadeIn, &stored.low, &stored.high, &stored.fadeOut})
        binder.refresh(field);
    editor.commit();
    repaint();
}

void GUI_VelZoneVis::mouseUp(const juce::MouseEvent&) {
    dragging = false;
}

juce::MouseCursor GUI_VelZoneVis::getMouseCursor() {
    const auto hovered = OscZones::velocityHandleAt(OscZones::Values::of(range()),
                                                    velocityAt(getMouseXYRelative().toFloat().x));
    return dragging || hovered != Handle::none ? juce::MouseCursor::LeftRightResizeCursor
                                               : juce::MouseCursor::NormalCursor;
}

void GUI_VelZoneVis::paint(juce::Graphics& g) {
    const auto values = OscZones::Values::of(range());
    const float s = float(getWidth()) / float(cells), height = float(getHeight());
    const float radius = height / 2.0f;
    const auto none = juce::Colours::transparentBlack;
    g.fillAll(juce::Colours::black.withAlpha(backgroundAlpha));
    const auto enabled = isEnabled();
    const auto blue = Kivo::greyedUnless(enabled, findColour(Kivo::Colour::blue, true));
    const auto green = Kivo::greyedUnless(enabled, findColour(Kivo::Colour::green, true));
    const auto span = [&](float from, float to) {
        return juce::Rectangle<float>(from, 0.0f, std::max(to - from, 0.0f), height);
    };
    // Velocity v covers v - 1 to v times the cell width. Low 20 with a fade of 5 fills the cells
    // 15 to 19, less a pixel of gap before the zone.
    if (values.fadeIn > 0)
        Kivo::drawRoundedRectangle(
            g, blue, leftCorners, none,
            span(float(values.low - values.fadeIn - 1) * s, float(values.low - 1) * s - 1.0f),
            radius, 0.0f);
    if (values.fadeOut > 0)
        Kivo::drawRoundedRectangle(
            g, blue, rightCorners, none,
            span(float(values.high) * s + 1.0f, float(values.high + values.fadeOut) * s), radius,
            0.0f);
    // The two masks share no bits, so they add up: 15 without fades, but 6 with only a fade-in,
    // which leaves the zone square where it meets the fade.
    const int zoneCorners =
        (values.fadeIn == 0 ? leftCorners : 0) + (values.fadeOut == 0 ? rightCorners : 0);
    Kivo::drawRoundedRectangle(g, green, zoneCorners, none,
                               span(float(values.low - 1) * s, float(values.high) * s), radius,
                               0.0f);

    juce::RectangleList<float> played;
    // Skips the mark for silent notes, 255, and a velocity that truncated to 0.
    for (const auto& velocity : velocities)
        if (const int v = velocity.load(std::memory_order_relaxed); v >= 1 && v <= cells)
            played.addWithoutMerging({float(v - 1) * s, -1.0f, s, height + 2.0f});
    g.setColour(juce::Colours::white.withAlpha(playedAlpha));
    g.fillRectList(played);
}
