/*
 * Shows an oscillator's key range on a keyboard and turns drags of its handles into stored ranges.
 * A press copies the shown values; the drag works from that copy and hands its result to a
 * callback instead of changing what is shown. The enclosing display bounds the result, writes it
 * into the preset image, refreshes the bindings and commits. Stored values come back through
 * setValues, which also renews the gains that the painting shades by.
 */
#include "ui/parts/oscillators/zones/GUI_KeyZoneVis.h"
#include "model/preset/Preset.h"

#include "model/preset/KeyZoneGains.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

using OscZones::Handle;

constexpr int lastNote = OscZones::highestValue;
constexpr float edgeThickness = 2.0f;
constexpr float discAlpha = 0.5f;

} // namespace

// The keyboard ------------------------------------------------------------------------------------

GUI_KeyZoneKeyboard::GUI_KeyZoneKeyboard(juce::MidiKeyboardState& state)
    : MidiKeyboard(state, horizontalKeyboard) {
    setAvailableRange(0, lastNote);
    setScrollButtonsVisible(false);
    setWantsKeyboardFocus(false);
    setRepaintsOnMouseActivity(true);
}

void GUI_KeyZoneKeyboard::setValues(const OscZones::Values& values) {
    current = values;
    const Kivo::FadedRange range{.fadeIn = int8_t(values.fadeIn),
                                 .low = int8_t(values.low),
                                 .high = int8_t(values.high),
                                 .fadeOut = int8_t(values.fadeOut)};
    // Painting looks the gains up by note, so they are renewed together with the values and stay a
    // matching pair.
    gains = Kivo::computeKeyZoneGains(range);
    repaint();
}

float GUI_KeyZoneKeyboard::keyStart(int note) const {
    return getRectangleForKey(OscZones::clampNote(note)).getX();
}

float GUI_KeyZoneKeyboard::keyEnd(int note) const {
    return getRectangleForKey(OscZones::clampNote(note)).getRight();
}

int GUI_KeyZoneKeyboard::noteAtX(float x) {
    // A height of 1 lies within the black keys, so those are found as well as the white ones; a
    // negative note means no key there.
    return getNoteAndVelocityAtPosition({x, 1.0f}).note;
}

// The ends of the range take the upper half and the fades the lower, over the key and 8 pixels to
// either side. With low at 36 and no fade-in, both handles sit on key 36 and only the height tells
// them apart. Where areas of one half overlap, the earlier in the list wins.
Handle GUI_KeyZoneKeyboard::handleAt(juce::Point<float> position) const {
    const float half = float(getHeight()) / 2.0f;
    for (const auto handle : {Handle::low, Handle::high, Handle::fadeStart, Handle::fadeEnd}) {
        const auto key = OscZones::keyOfHandle(current, handle);
        if (!key)
            continue;
        const bool top = handle == Handle::low || handle == Handle::high;
        const juce::Rectangle<float> area(keyStart(*key) - handleReach, top ? 0.0f : half,
                                          keyEnd(*key) - keyStart(*key) + 2 * handleReach, half);
        if (area.contains(position))
            return handle;
    }
    return Handle::none;
}

void GUI_KeyZoneKeyboard::mouseDown(const juce::MouseEvent& event) {
    dragged = handleAt(event.position);
    dragging = dragged != Handle::none;
    const float x = std::clamp(event.position.x, 0.0f, float(getWidth() - 1));
    pressedNote = std::max(noteAtX(x), 0);
    pressed = current;
}

void GUI_KeyZoneKeyboard::mouseDrag(const juce::MouseEvent& event) {
    if (!dragging)
        return;
    // A pointer past either side is held at the edge, so the drag goes on there instead of finding
    // no key.
    const float x = std::clamp(event.position.x, 0.0f, float(std::max(getWidth() - 3, 0)));
    const int note = noteAtX(x);
    if (note < 0)
        return;
    // Measured from the press and not from the last event, so that snapping does not add up.
    // Pressed on key 40 with low at 36, a move to key 47 asks for 43, which snaps to 48, or stays
    // 43 with shift.
    const auto values =
        OscZones::dragKeys(pressed, dragged, note - pressedNote, event.mods.isShiftDown());
    if (onKeyZoneChanged)
        onKeyZoneChanged(values);
    repaint();
}

void GUI_KeyZoneKeyboard::mouseUp(const juce::MouseEvent&) {
    dragging = false;
}

juce::MouseCursor GUI_KeyZoneKeyboard::getMouseCursor() {
    const bool overHandle = dragging || handleAt(getMouseXYRelative().toFloat()) != Handle::none;
    return overHandle ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor;
}

void GUI_KeyZoneKeyboard::paint(juce::Graphics& g) {
    MidiKeyboard::paint(g);
    const float height = float(getHeight()), width = float(getWidth());
    const float shadeHeight = height + 2.0f;
    const int low = OscZones::clampNote(current.low), high = OscZones::clampNote(current.high);
    // Left unclamped, since a start below 0 or an end above 127 tells that the keyboard's edge
    // cuts the fade off.
    const int fadeStart = current.low - current.fadeIn;
    const int fadeEnd = current.high + current.fadeOut;
    const int lastFaded = std::min(fadeEnd, lastNote);
    const auto gainOf = [&](int note) { return gains[size_t(OscZones::clampNote(note))]; };

    // One path filled once, so that overlapping rectangles do not darken twice.
    juce::Path shade;
    if (fadeStart > 0)
        shade.addRectangle(-1.0f, -1.0f, keyStart(fadeStart) + 1.0f, shadeHeight);
    for (int note = std::max(fadeStart, 0); note < low; ++note) {
        const float left = keyStart(note) - (note == 0 ? 1.0f : 0.0f);
        // The shade hangs from the top by what the gain lacks: a gain of 0.25 darkens the upper
        // three quarters of the key.
        shade.addRectangle(left, -1.0f, keyEnd(note) - left,
                           shadeHeight - gainOf(note) * shadeHeight);
    }
    for (int note = high; note <= lastFaded; ++note) {
        const float extra = note == lastNote ? 1.0f : 0.0f;
        shade.addRectangle(keyStart(note), -1.0f, keyEnd(note) - keyStart(note) + extra,
                           shadeHeight - gainOf(note) * shadeHeight);
    }
    if (lastFaded >= 0)
        shade.addRectangle(keyEnd(lastFaded), -1.0f, width + 1.0f - keyEnd(lastFaded), shadeHeight);
    g.setColour(juce::Colours::black.withAlpha(shadeAlpha));
    g.fillPath(shade);

    const auto value = findColour(Kivo::Colour::dialValue, true);
    juce::Path edges;
    std::vector<juce::Point<float>> handles;
    if (current.fadeIn == 0) {
        edges.addRectangle(keyStart(low) - 1.0f, 0.0f, edgeThickness, height);
        handles.insert(handles.end(), {{keyStart(low), 0.0f}, {keyStart(low), height}});
    } else {
        // A cut-off fade starts its line at key 1, at that key's gain, and gets no lower dot: low
        // 10 with a fade of 20 would start at -10.
        const int from = std::max(fadeStart, 1);
        const juce::Line<float> line(keyStart(from) - 1.0f, height - gainOf(from) * height,
                                     keyStart(low), height - gainOf(low) * height);
        edges.addLineSegment(line, edgeThickness);
        handles.push_back({keyStart(low), 0.0f});
        if (fadeStart > 0)
            handles.push_back({keyStart(from) - 1.0f, height});
    }
    if (current.fadeOut == 0) {
        edges.addRectangle(keyEnd(high) - 1.0f, 0.0f, edgeThickness, height);
        handles.insert(handles.end(), {{keyEnd(high), 0.0f}, {keyEnd(high), height}});
    } else {
        // Likewise cut at key 126: high 120 with a fade of 10 would end at 130.
        const int to = std::min(fadeEnd, lastNote - 1);
        const juce::Line<float> line(keyEnd(high), height - gainOf(high) * height,
                                     keyEnd(to) + 1.0f, height - gainOf(to) * height);
        edges.addLineSegment(line, edgeThickness);
        handles.push_back({keyEnd(high), 0.0f});
        if (fadeEnd <= lastNote)
            handles.push_back({keyEnd(to) + 1.0f, height});
    }
    if (isMouseOver(true)) {
        g.setColour(value.withMultipliedAlpha(discAlpha));
        // The dots join the edge path, which is filled after this loop, so they lie over the
        // translucent discs.
        for (const auto& point : handles) {
            edges.addEllipse(juce::Rectangle(dotSize, dotSize).withCentre(point));
            g.fillEllipse(juce::Rectangle(discSize, discSize).withCentre(point));
        }
    }
    g.setColour(value);
    g.fillPath(edges);
}

// The display -------------------------------------------------------------------------------------

GUI_KeyZoneVis::GUI_KeyZoneVis(EditorContext& context, int oscillator)
    : SkinnedComponent("keyvis"), editor(context), slot(oscillator),
      keyboard(context.getKeyboardState()), watches(context) {
    addAndMakeVisible(keyboard);
    keyboard.onKeyZoneChanged = [this](const OscZones::Values& values) { store(values); };
    auto& range = editor.image().oscillators[size_t(slot)].keyRange;
    watches.watch({Kivo::BoundField(range.fadeIn), Kivo::BoundField(range.low),
                   Kivo::BoundField(range.high), Kivo::BoundField(range.fadeOut)},
                  [this] { refresh(); });
    refresh();
}

void GUI_KeyZoneVis::refresh() {
    keyboard.setValues(OscZones::Values::of(editor.image().oscillators[size_t(slot)].keyRange));
}

void GUI_KeyZoneVis::store(const OscZones::Values& values) {
    // A low key dragged above the high one stores nothing, so the last stored range stays.
    const auto committed = OscZones::committedKeys(values);
    if (!committed)
        return;
    auto& range = editor.image().oscillators[size_t(slot)].keyRange;
    // The whole range is written before the first refresh, so that whatever a refresh wakes reads
    // no half-changed range.
    range = *committed;
    auto& binder = editor.getDirectMemory();
    for (auto* field : {&range.fadeIn, &range.low, &range.high, &range.fadeOut})
        binder.refresh(field);
    editor.commit();
}

void GUI_KeyZoneVis::resized() {
    keyboard.setBounds(getLocalBounds());
    if (getWidth() <= 0)
        return;
    // The total width is measured at a trial key width of 10 and scaled from there: 750 pixels at
    // 10 in a display of 600 give keys of 8.
    keyboard.setKeyWidth(float(fitKeyWidth));
    keyboard.setKeyWidth(float(getWidth()) * float(fitKeyWidth) / keyboard.getTotalKeyboardWidth());
}

void GUI_KeyZoneVis::skinChanged() {
    using Ids = juce::MidiKeyboardComponent::ColourIds;
    for (const int id : {Ids::whiteNoteColourId, Ids::blackNoteColourId,
                         Ids::keySeparatorLineColourId, Ids::textLabelColourId})
        keyboard.setColour(id, juce::Colours::transparentBlack);
    keyboard.setColour(Ids::keyDownOverlayColourId, juce::Colours::yellow);
}
