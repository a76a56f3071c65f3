/*
 * Turns gestures on a dot into the frequency, gain, Q and shape of one equaliser band, and turns a
 * loaded band back into the dot's place. The control listens to the dot's mouse events, so the
 * handlers here serve presses on the dot as well as on the empty area. A gesture changes the local
 * `band` first, then `edited` passes it on and commits. Loading goes the other way: it fills
 * `band`, limits it and moves the dot without a commit. `positionOf` and `valuesAt` are inverses
 * and must keep using the same axis constants.
 */
#include "ui/parts/effects/curves/GUI_EqControl.h"

#include "ui/graphics/Colours.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/visuals/AccentColourSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float referenceHz = 440.0f;
// At 4.727 octaves below 440 Hz the left edge is about 16.6 Hz, and the right edge, 5.5 octaves
// above, is about 19.9 kHz. Both limits of a band, 20 and 18000 Hz, therefore lie inside the
// width.
constexpr float octavesBelow = 4.7272727f; ///< left edge, in octaves below 440 Hz
constexpr float octaveSpan = 10.2272727f;  ///< octaves across the width
constexpr float gainSpanDb = 48.0f, maxGainDb = 24.0f;
constexpr int gainSpanTenths = 480;
constexpr int onScreen = 6; ///< pixels of the dot that stay inside on every side
constexpr double qStep = 0.4;
constexpr float minWheel = 0.01f;
constexpr float hoverAlpha = 0.5f;
constexpr float ringWidth = 2.0f;

} // namespace

GUI_EqDot::GUI_EqDot() : juce::Component("dot") {
    setSize(side, side);
    setRepaintsOnMouseActivity(true);
}

// The panel is unknown while the dot is constructed, so the colour is looked up whenever the chain
// of parents changes. Without such a panel the former id stays.
void GUI_EqDot::parentHierarchyChanged() {
    if (auto* panel = findParentComponentOfClass<Kivo::AccentColourSource>())
        colourId = panel->getAccentColourId();
}

void GUI_EqDot::paint(juce::Graphics& g) {
    const auto colour = Kivo::greyedUnless(isEnabled(), findColour(colourId, true));
    const auto bounds = getLocalBounds().toFloat();
    if (isMouseOver(true)) {
        g.setColour(colour.withMultipliedAlpha(hoverAlpha));
        g.fillEllipse(bounds);
    }
    // The 2-pixel stroke is centred on its path, so the ellipse is drawn 1 pixel inside the bounds
    // to keep the ring from being cut off.
    g.setColour(colour);
    g.drawEllipse(bounds.reduced(1.0f), ringWidth);
}

GUI_EqControl::GUI_EqControl(Kivo::WidgetContext& widgetContext)
    : juce::Component("eqControl"), context(widgetContext) {
    // With 6 of its 13 pixels held inside, the dot's centre can still reach the edges, so the ends
    // of both axes stay within a drag's reach.
    constrainer.setMinimumOnscreenAmounts(onScreen, onScreen, onScreen, onScreen);
    // Dragging the handle never scrolls the panel that holds it.
    setViewportIgnoreDragFlag(true);
    // The dot's own wheel handler is empty. The default one would pass the event to this parent
    // too, and a wheel step would then count twice.
    dot.addMouseListener(this, true);
    addAndMakeVisible(dot);
}

GUI_EqControl::~GUI_EqControl() {
    dot.removeMouseListener(this);
}

// Doubling the frequency moves the dot by a constant distance. In a control of 1000 by 100, 880 Hz
// lies at x = 560 and +12 dB at y = 25. The clamp keeps the logarithm's argument positive.
juce::Point<float> GUI_EqControl::positionOf(float hertz, float decibels, juce::Point<float> size) {
    const float hz =
        std::clamp(std::isfinite(hertz) ? hertz : referenceHz, float(lowestHz), float(highestHz));
    return {size.x * (std::log2(hz / referenceHz) + octavesBelow) / octaveSpan,
            size.y * (maxGainDb - decibels) / gainSpanDb};
}

std::pair<int16_t, int16_t> GUI_EqControl::valuesAt(juce::Point<int> centre,
                                                    juce::Point<int> size) {
    const double w = std::max(size.x, 1), h = std::max(size.y, 1);
    const double hz = referenceHz * std::pow(2.0, centre.x * octaveSpan / w - octavesBelow);
    // The top is +240, the middle 0 and the bottom -240. At height 100, y = 25 gives -120 + 240 =
    // 120, which is 12 dB.
    const double tenths = centre.y * -double(gainSpanTenths) / h + maxGain;
    return {int16_t(std::clamp(int(hz), lowestHz, highestHz)),
            int16_t(std::clamp(int(tenths), -maxGain, maxGain))};
}

int16_t GUI_EqControl::steppedQ(int q, bool up) {
    const int current = std::clamp(q, 0, maxQ);
    const double step = up ? qStep : -qStep;
    // Q moves by 0.4 octaves of q + 1, where the added 1 keeps the logarithm defined at 0. From
    // 63, a step up gives 2^6.4 - 1, cut to 83, and a step down gives 47.
    int next = int(std::pow(2.0, std::log2(current + 1.0) + step) - 1.0);
    next = std::clamp(next, 0, maxQ);
    // Near zero the cut to a whole number can swallow the step: 0 going up gives 0.32, thus 0
    // again. Moving by 1 instead keeps the wheel from getting stuck; at either limit the value
    // stays.
    if (next == current)
        next = std::clamp(current + (up ? 1 : -1), 0, maxQ);
    return int16_t(next);
}

void GUI_EqControl::placeDot() {
    const auto centre = positionOf(float(band.frequency), float(band.gain) / 10.0f,
                                   {float(getWidth()), float(getHeight())});
    dot.setTopLeftPosition(juce::roundToInt(centre.x - GUI_EqDot::side / 2.0f),
                           juce::roundToInt(centre.y - GUI_EqDot::side / 2.0f));
}

void GUI_EqControl::edited() {
    context.getDirectMemory().mapFromDisplay(*this);
    context.commit();
}

void GUI_EqControl::mouseDown(const juce::MouseEvent& event) {
    dragger.startDraggingComponent(&dot, event);
}

void GUI_EqControl::mouseDrag(const juce::MouseEvent& event) {
    dragger.dragComponent(&dot, event, &constrainer);
    const auto centre = dot.getPosition() + juce::Point<int>(dot.getWidth(), dot.getHeight()) / 2;
    const auto [hz, tenths] = valuesAt(centre, {getWidth(), getHeight()});
    band.frequency = hz;
    band.gain = tenths;
    band.q = int16_t(std::clamp<int>(band.q, 0, maxQ));
    // Puts the dot where the clamped whole-number values lie, which may differ from where the
    // mouse left it.
    placeDot();
    edited();
}

void GUI_EqControl::mouseDoubleClick(const juce::MouseEvent& event) {
    if (!event.mods.isLeftButtonDown())
        return;
    // The clamp keeps the remainder valid for a shape outside the range; the last shape, 7, is
    // followed by 0.
    band.shape =
        EQ_BAND::Shape((std::clamp<int>(int(band.shape), 0, numShapes - 1) + 1) % numShapes);
    edited();
}

void GUI_EqControl::mouseWheelMove(const juce::MouseEvent& event,
                                   const juce::MouseWheelDetails& wheel) {
    const auto& mods = event.mods;
    // A plain wheel turn goes on to the parent, so a panel around this control can still scroll.
    if (!(mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())) {
        Component::mouseWheelMove(event, wheel);
        return;
    }
    // `steppedQ` moves by a full step whatever the delta, so tiny movements have to be dropped
    // here.
    if (std::abs(wheel.deltaY) < minWheel)
        return;
    band.q = steppedQ(band.q, wheel.deltaY > 0.0f);
    edited();
}

void GUI_EqControl::storeToMemory(void* address, size_t size) {
    {
        // The engine reads the band while it renders a block.
        const auto rendering = Kivo::holdRenderFor(*this);
        std::memcpy(address, &band, std::min(size, sizeof(band)));
    }
    // The hold on rendering ends with the block above, before the refreshes. They name the fields
    // by their address in the target record, not in the local `band`.
    auto& binder = context.getDirectMemory();
    auto& stored = *static_cast<EQ_BAND*>(address);
    for (const void* field :
         {static_cast<const void*>(&stored.shape), static_cast<const void*>(&stored.frequency),
          static_cast<const void*>(&stored.gain), static_cast<const void*>(&stored.q)})
        binder.refresh(field);
}

void GUI_EqControl::loadFromMemory(const void* address, size_t size) {
    std::memcpy(&band, address, std::min(size, sizeof(band)));
    band.frequency = int16_t(std::clamp<int>(band.frequency, lowestHz, highestHz));
    band.q = int16_t(std::clamp<int>(band.q, 0, maxQ));
    placeDot();
}
