#include "ui/parts/effects/visualizers/GUI_EQVisualizer.h"

#include "dsp/effects/units/eq/Equalizer.h"
#include "engine/effects/units/UnitBindings.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace Kivo {
namespace visuals {
namespace {

using Param = fx::Equalizer::Param;

constexpr float topDecibels = 24.0f;
constexpr float decibelRange = 2.0f * topDecibels;
constexpr float floorDecibels = -100.0f;
/// The picture's frequencies run over these notes; x = 0 falls on note 12.27, x = 1 on 135.
constexpr float lastNote = 136.0f;
constexpr float notesToX = 1.1f / 135.0f, xAtNoteZero = -0.1f;
/// Space kept free above +24 dB and below -24 dB, in pixels.
constexpr float margin = 1.25f;
constexpr float bandRangeHz = 22050.0f;
constexpr float lowestHz = 10.0f, highestHz = 18000.0f;
constexpr float highestQ = 8.0f;

float noteHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

} // namespace

EqBandSettings readEqBand(const fx::Equalizer& band) {
    EqBandSettings settings;
    // As the band itself reads its shape: anything beyond the last shape is a high shelf.
    const float lastShape = float(fx::Equalizer::Shape::allPass) + 1.0f;
    settings.shape = int(readParameter(band, Param::type, -1.0f, lastShape));
    settings.hz =
        std::clamp(bandRangeHz * readParameter(band, Param::frequency), lowestHz, highestHz);
    settings.decibels = decibelRange * readParameter(band, Param::gain) - topDecibels;
    settings.q = readParameter(band, Param::q, 0.0f, highestQ);
    return settings;
}

bool hasEqBandSettings(const fx::Equalizer& band) {
    for (const auto name : {Param::type, Param::frequency, Param::q, Param::gain})
        if (band.getParameter(name) == fx::ParameterValues<Param>::unset)
            return false;
    return true;
}

float eqCurveDecibels(const BiquadCoefficients& coefficients, float hz) {
    const double magnitude =
        std::abs(coefficients.responseAt(double(hz) / double(GUI_EQVisualizer::pictureRate)));
    if (!(magnitude > 0.0) || !std::isfinite(magnitude))
        return floorDecibels;
    return std::max(floorDecibels, float(20.0 * std::log10(magnitude)));
}

juce::Path buildEqCurve(const EqBandSettings& settings, float width, float height, bool closed) {
    juce::Path path;
    if (!(width > 0.0f) || !(height > 0.0f))
        return path;
    const auto coefficients = fx::Equalizer::computeBand(
        settings.shape, settings.hz, settings.decibels, settings.q, GUI_EQVisualizer::pictureRate);
    const float scaleY = (height - 2.0f * margin) / decibelRange;
    const auto toPoint = [&](float x, float decibels) {
        return juce::Point<float>{x * width, (topDecibels - decibels) * scaleY + margin};
    };

    if (closed)
        path.startNewSubPath(toPoint(0.0f, 0.0f));
    const float step = lastNote / width;
    float previousHz = 0.0f;
    bool started = closed;
    for (float note = 0.0f; note < lastNote; note += step) {
        // The first sample that would step over the band's frequency lands on it, so that a peak
        // or a notch is always drawn at its full depth; it keeps its place on the x axis.
        float hz = noteHz(note);
        if (previousHz < settings.hz)
            hz = std::min(hz, settings.hz);
        previousHz = hz;
        const auto point =
            toPoint(note * notesToX + xAtNoteZero, eqCurveDecibels(coefficients, hz));
        if (std::exchange(started, true))
            path.lineTo(point);
        else
            path.startNewSubPath(point);
    }
    if (closed) {
        path.lineTo(toPoint(1.0f, 0.0f));
        path.closeSubPath();
    }
    return path;
}

} // namespace visuals

GUI_EQVisualizer::GUI_EQVisualizer(fx::Equalizer* band) : band(band) {}

void GUI_EQVisualizer::setBand(fx::Equalizer* newBand) {
    band = newBand;
    rebuild();
    repaint();
}

void GUI_EQVisualizer::setRecord(const EQ_BAND* stored, int bandIndex) {
    record = stored;
    recordBand = bandIndex;
}

void GUI_EQVisualizer::showRecord(bool shown) {
    shown = shown && record != nullptr;
    if (std::exchange(fromRecord, shown) == shown)
        return;
    rebuild();
    repaint();
}

std::optional<visuals::EqBandSettings> GUI_EQVisualizer::drawnSettings() const {
    if (fromRecord) {
        // Through the engine's own binding, unmodulated, into a band of the picture's own.
        static const std::array<float, size_t(destCount<GroupDest>)> unmodulated{};
        fx::Equalizer stored;
        pushParameters(stored, *record, GroupValues(unmodulated.data()), recordBand);
        return visuals::readEqBand(stored);
    }
    // A band that its group has never set up yet has no curve to show.
    if (band == nullptr || !visuals::hasEqBandSettings(*band))
        return std::nullopt;
    return visuals::readEqBand(*band);
}

juce::Path GUI_EQVisualizer::buildCurve(bool closed) const {
    const auto settings = drawnSettings();
    if (!settings)
        return {};
    return visuals::buildEqCurve(*settings, float(getWidth()), float(getHeight()), closed);
}

void GUI_EQVisualizer::rebuild() {
    if (record != nullptr)
        drawnRecord = *record;
    fill = buildCurve(true);
    line = buildCurve(false);
}

void GUI_EQVisualizer::refresh() {
    if (fromRecord) {
        if (std::memcmp(&drawnRecord, record, sizeof(EQ_BAND)) != 0) {
            rebuild();
            repaint();
        }
        return;
    }
    if (band == nullptr || !band->consumeChangedFlag())
        return;
    rebuild();
    repaint();
}

void GUI_EQVisualizer::resized() {
    GUI_FX_Visualization::resized();
    rebuild();
}

void GUI_EQVisualizer::paint(juce::Graphics& g) {
    if (getArea().isEmpty())
        return;
    fillPathShaded(g, fill, {}, 1.0f);
    strokePath(g, line, {}, 0.8f, 0.8f);
}

} // namespace Kivo
