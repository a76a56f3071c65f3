/*
 * Draws the waveform from the slot's settings and, while a voice sounds, from the controls the
 * engine last fed to it. updateFromVoice compares those with the ones last drawn and invalidates
 * the picture when they differ noticeably. paint renders the preview when no traces are held and
 * otherwise reuses them, so a change that alters the shape has to go through invalidate.
 */
#include "ui/parts/oscillators/viewers/GUI_VirtualAnalogViewer.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

#include <cmath>

namespace {

constexpr float liveTolerance = 0.0001f;

bool near(float a, float b) {
    return std::abs(a - b) < liveTolerance;
}

// Two empty states are equal, and one empty against one filled is a change. The comparison is with
// the values last drawn, so slow drift adds up: at 0.00006 per step the second step, at 0.00012,
// counts as different.
bool sameLive(const std::optional<OSHelpers::OSC::VirtualAnalogLive>& a,
              const std::optional<OSHelpers::OSC::VirtualAnalogLive>& b) {
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    const auto &x = a->controls, &y = b->controls;
    return near(x.pitch, y.pitch) && near(x.drive, y.drive) && near(x.shapeOffset, y.shapeOffset) &&
           near(x.syncOffset, y.syncOffset) && near(x.teethOffset, y.teethOffset) &&
           near(x.rotationOffset, y.rotationOffset) && near(x.asymmetry, y.asymmetry) &&
           near(x.fold, y.fold) && near(a->polygonPhase, b->polygonPhase);
}

} // namespace

GUI_VirtualAnalogViewer::GUI_VirtualAnalogViewer(EditorContext& context, int slot)
    : GUI_OscViewerBase(context, slot, Kivo::Colour::secondary, 0), watches(context) {
    watchSlot();
}

GUI_VirtualAnalogViewer::~GUI_VirtualAnalogViewer() = default;

void GUI_VirtualAnalogViewer::watchSlot() {
    auto& osc = record();
    watches.watch(
        {osc.pulseWidth, osc.hardSync, osc.drive, osc.asymmetry, osc.fold, osc.polygonTeeth,
         osc.polygonRotation, osc.polygonPhase},
        [this] { invalidate(); }, true);
}

void GUI_VirtualAnalogViewer::setOscIndex(int newSlot) {
    // The old slot's watches go first, because they are tied to its fields.
    watches.clear();
    slot = newSlot;
    watchSlot();
    invalidate();
}

void GUI_VirtualAnalogViewer::setText(const juce::String& text) {
    if (text == shownName)
        return;
    shownName = text;
    invalidate();
}

std::string_view GUI_VirtualAnalogViewer::waveform() const {
    return name().source();
}

void GUI_VirtualAnalogViewer::updateFromVoice() {
    if (!isShowing())
        return;
    const auto readout = readSlot();
    if (!readout)
        return;
    const auto* generator = readout->generators.get<Kivo::Generator_VirtualAnalog>();
    if (!generator)
        return;

    // It stays empty without a voice or with limited animations, and the picture then returns to
    // the settings alone.
    std::optional<OSHelpers::OSC::VirtualAnalogLive> now;
    if (readout->voice && !limitsAnimations()) {
        if (waveform().starts_with("NOISE_")) {
            invalidate(); // noise looks different at every step
            return;
        }
        // The generator's own controls are the audio thread's; the engine keeps a copy.
        const auto fed = readout->live.fedControls<Kivo::Generator_VirtualAnalog::Controls>(
            slot, *readout->voice);
        if (!fed)
            return;
        // Waveforms other than the polygonal one get a fixed phase of -1, so a running phase does
        // not cause redraws they have no use for.
        now = OSHelpers::OSC::VirtualAnalogLive{.controls = fed->controls,
                                                .polygonPhase =
                                                    waveform() == "POLYGONAL" ? fed->phase : -1.0f};
        // A negative pitch from the engine keeps the last picture. The test must come before the
        // line below, which uses -1 itself to take the pitch out of the comparison and leave the
        // preview on its own note.
        if (now->controls.pitch < 0.0f)
            return;
        if (!livePitch)
            now->controls.pitch = -1.0f;
    }
    if (sameLive(now, live))
        return;
    live = now;
    invalidate();
}

void GUI_VirtualAnalogViewer::paint(juce::Graphics& g) {
    paintBackground(g);
    if (record().type != Kivo::OscillatorType::virtualAnalog)
        return;
    if (traces.empty()) {
        const auto channels =
            OSHelpers::OSC::renderVirtualAnalogPreview(record(), waveform(), live);
        auto area = getLocalBounds().toFloat();
        // Channels are stacked: two in a height of 80 get 40 each. The minimum of one keeps the
        // division valid when there are none.
        const float share = area.getHeight() / float(std::max<size_t>(channels.size(), 1));
        for (const auto& channel : channels)
            traces.push_back(OSHelpers::OSC::waveformToPath(channel, area.removeFromTop(share)));
    }
    if (traces.empty())
        return;

    const auto bounds = getLocalBounds().toFloat();
    // The fill is strongest at the top and bottom edges and faintest halfway.
    juce::ColourGradient fill(waveColour.withMultipliedAlpha(0.5f), 0.0f, bounds.getY(),
                              waveColour.withMultipliedAlpha(0.5f), 0.0f, bounds.getBottom(),
                              false);
    fill.addColour(0.5, waveColour.withMultipliedAlpha(0.2f));
    // Each trace is copied because closing it would alter the held one. The stroke comes before
    // the closing, so the closing line is filled but not outlined.
    for (auto trace : traces) {
        g.setColour(waveColour);
        g.strokePath(trace, juce::PathStrokeType(1.5f));
        trace.closeSubPath();
        g.setGradientFill(fill);
        g.fillPath(trace);
    }
}
