/*
 * Draws the slot's wavetable either as a stack of frames with the current one on top, or flat as a
 * single waveform; a click on the dial that covers the view switches between them. reset takes the
 * controls from the slot's settings, and update then replaces them with those of the sounding
 * voice. Traces are held between paints: a change of shape drops them all, while a move of the
 * position leaves the stack in place and redraws the current frame.
 */
#include "ui/parts/oscillators/viewers/GUI_WavetableViewer.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

#include <cmath>

namespace {

using namespace OSHelpers::OSC;

constexpr float liveTolerance = 0.0001f;

// The position is left out on purpose, as update handles it separately and more cheaply. Level and
// the like are compared through the shaping gain they result in.
bool sameShape(const Kivo::WavetableGenerator::Controls& a,
               const Kivo::WavetableGenerator::Controls& b) {
    const auto near = [](float x, float y) { return std::abs(x - y) < liveTolerance; };
    return near(a.sync, b.sync) && near(a.bend, b.bend) && near(a.formant, b.formant) &&
           near(a.remix, b.remix) && near(a.mirror, b.mirror) && near(a.drive, b.drive) &&
           near(a.asymmetry, b.asymmetry) && near(a.fold, b.fold) &&
           near(wavetableShapingGain(a), wavetableShapingGain(b));
}

// Null stands for a slot that cannot be read, one without a wavetable generator, or a generator
// without a table.
Kivo::WavetablePreset::Ptr tableOf(const std::optional<SlotReadout>& readout) {
    if (!readout)
        return nullptr;
    const auto* generator = readout->generators.get<Kivo::WavetableGenerator>();
    return generator ? generator->getPreset() : nullptr;
}

} // namespace

GUI_WavetableViewer::GUI_WavetableViewer(EditorContext& context, int slot)
    : GUI_OscViewerBase(context, slot, Kivo::Colour::secondary, 0), watches(context) {
    context.getHostStateBroadcaster().addActionListener(this);
    positionDial.setRange(0.0, 127.0, 1.0);
    positionDial.onClick = [this] {
        // The held traces are either the stack or the flat waveform, so switching has to discard
        // them.
        flat = !flat;
        invalidate();
    };
    addAndMakeVisible(positionDial);
    watchSlot();
    reset();
}

GUI_WavetableViewer::~GUI_WavetableViewer() {
    context.getHostStateBroadcaster().removeActionListener(this);
}

void GUI_WavetableViewer::watchSlot() {
    auto& osc = record();
    watches.watch(
        {osc.asymmetry, osc.fold, osc.wavetablePosition, osc.wavetableBend, osc.wavetableFormant,
         osc.wavetableRemix, osc.wavetableSync, osc.wavetableMirror, osc.drive, osc.level, osc.pan},
        [this] { reset(); }, true);
    // The dial is bound along with the watches, so a change of slot ties it to the new slot's
    // position.
    watches.bind(positionDial, Kivo::BoundField(osc.wavetablePosition));
}

void GUI_WavetableViewer::setOscIndex(int newSlot) {
    if (newSlot == slot)
        return;
    watches.clear();
    slot = newSlot;
    watchSlot();
    reset();
}

void GUI_WavetableViewer::reset() {
    // The settings come first, so there is something to show without a voice; update then lets a
    // sounding voice override them.
    controls = wavetableControls(record());
    position = controls.position;
    update(true);
    invalidate();
}

void GUI_WavetableViewer::setText(const juce::String& text) {
    if (text == shownName)
        return;
    shownName = text;
    // Laying out again drops the traces, which were made from the table shown before.
    resized();
    repaint();
}

void GUI_WavetableViewer::actionListenerCallback(const juce::String& message) {
    if (tellsOfReload(message))
        reload();
}

void GUI_WavetableViewer::reload() {
    // The name and the size may be the same after a reload, so the traces are dropped here without
    // comparing anything.
    resized();
    repaint();
}

void GUI_WavetableViewer::updateFromVoice() {
    if (heldBackReload())
        reload();
    update(true);
}

void GUI_WavetableViewer::resized() {
    // The line width and the number of traces depend on the height, and the points of each trace
    // on the size, so none can be kept.
    traces.clear();
    lineScale = wavetableLineScale(getHeight());
    traceCount = wavetableTraceCount(getHeight());
    update(true);
    positionDial.setBounds(getLocalBounds());
}

void GUI_WavetableViewer::update(bool checkControls) {
    if (!isShowing())
        return;
    const auto readout = readSlot();
    // Without a table, a voice or animations, the controls and position stay as they were last
    // set.
    if (!tableOf(readout) || !readout->voice || limitsAnimations())
        return;
    // The generator's own controls are the audio thread's; the engine keeps a copy.
    const auto fed =
        readout->live.fedControls<Kivo::WavetableGenerator::Controls>(slot, *readout->voice);
    if (!fed)
        return;
    const auto& now = fed->controls;
    const float at = Kivo::clamp01(now.position);
    // A new shape changes every frame, so the controls are taken over and the whole picture is
    // made again.
    if (checkControls && !sameShape(now, controls)) {
        controls = now;
        position = at;
        invalidate();
        return;
    }
    if (at == position)
        return;
    position = at;
    // The flat waveform is rendered at the current position and must go. The stack's frames sit at
    // fixed positions and stay valid, so a repaint is enough.
    if (flat)
        traces.clear();
    repaint();
}

// Draws one cycle along a baseline that starts at x0, y0 and may slant by yStep; samples are
// subtracted because y grows downwards. A closed trace starts and ends on the baseline, so that
// closing it runs along that line and the fill lies between wave and baseline. No samples give an
// empty path.
juce::Path GUI_WavetableViewer::frameTrace(const Kivo::WavetablePreset::Ptr& table, float at,
                                           bool closed) {
    const auto samples = preview.renderCycle(table, controls, at);
    juce::Path path;
    if (samples.empty())
        return path;
    const auto geometry = wavetableFrameGeometry(float(getWidth()), float(getHeight()), at,
                                                 table->getNumFrames() == 1);
    const float k = geometry.amplitude;
    if (closed) {
        path.startNewSubPath(geometry.x0, geometry.y0);
        path.lineTo(geometry.x0, geometry.y0 - samples[0] * k);
    } else {
        path.startNewSubPath(geometry.x0, geometry.y0 - samples[0] * k);
    }
    for (size_t i = 1; i < samples.size(); ++i)
        path.lineTo(geometry.x0 + float(i - 1) * geometry.xStep,
                    geometry.y0 + float(i - 1) * geometry.yStep - samples[i] * k);
    if (closed)
        path.lineTo(geometry.x0 + float(samples.size() - 1) * geometry.xStep,
                    geometry.y0 + float(samples.size() - 1) * geometry.yStep);
    return path;
}

void GUI_WavetableViewer::paint(juce::Graphics& g) {
    paintBackground(g);
    const auto table = tableOf(readSlot()); // the lock goes at once; the table stays ours
    if (!table || record().type != Kivo::OscillatorType::wavetable)
        return;
    const bool oneFrame = table->getNumFrames() == 1;

    // The trace is a copy, stroked before it is closed, so the outline leaves out the closing line
    // and a held trace is not altered.
    const auto fillClosed = [&](juce::Path trace, juce::Colour colour, float width) {
        g.setColour(colour);
        g.strokePath(trace, juce::PathStrokeType(width));
        trace.closeSubPath();
        g.setColour(colour.withMultipliedAlpha(0.3f));
        g.fillPath(trace);
    };

    if (flat) {
        if (traces.empty()) {
            // A table of one frame has no position to follow and is drawn at the middle, 0.5.
            const auto window = preview.renderWindow(table, controls, oneFrame ? 0.5f : position);
            if (!window.empty())
                traces.push_back(waveformToPath(window, getLocalBounds().toFloat()));
        }
        for (const auto& trace : traces)
            fillClosed(trace, waveColour, 2.0f * lineScale);
        return;
    }

    if (oneFrame) {
        fillClosed(frameTrace(table, 0.5f, true), currentColour, 2.0f * lineScale);
        return;
    }
    // The stack is spread evenly from the first to the last position: five traces lie at 0, 0.25,
    // 0.5, 0.75 and 1.
    if (traces.empty())
        for (int i = 0; i < traceCount; ++i)
            traces.push_back(frameTrace(table, float(i) / float(traceCount - 1), false));
    g.setColour(stackColour.withAlpha(wavetableStackAlpha(int(traces.size()))));
    for (const auto& trace : traces)
        g.strokePath(trace, juce::PathStrokeType(lineScale));
    // The current frame is made at each paint and not held, which lets a new position do with a
    // repaint. Drawn last, it lies over the stack.
    if (position >= 0.0f)
        fillClosed(frameTrace(table, position, true), currentColour, 1.5f * lineScale);
}
