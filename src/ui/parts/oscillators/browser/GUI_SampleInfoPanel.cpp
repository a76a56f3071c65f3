/*
 * Turns one sample's zone data into short texts and paints them across a strip. The setters store
 * state and ask for a repaint; the reading happens in paint(), which fetches the multisample
 * through currentSamples(), has describeSample() build the texts for the chosen zone and lays them
 * out. The two text functions use no panel state and can be called on their own.
 */
#include "ui/parts/oscillators/browser/GUI_SampleInfoPanel.h"

#include "engine/OS.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"

#include <fmt/format.h>

#include <map>

namespace OSHelpers::Samples {

// Below two seconds the milliseconds are cut, not rounded: 1.2346 reads "1234 ms", while 2.0 is
// the first to read "2.0 s".
juce::String getDurationText(double seconds) {
    if (seconds == 0.0)
        return "0 secs";
    if (seconds < 2.0)
        return fmt::format("{} ms", static_cast<int>(seconds * 1000.0));
    return fmt::format("{:.1f} s", seconds);
}

std::optional<SampleInfoTexts> describeSample(std::span<const Kivo::Zone> zones, int sampleIndex,
                                              const std::function<juce::String(int)>& noteName) {
    // This also covers an empty span, where no index is valid.
    if (sampleIndex < 0 || sampleIndex >= int(zones.size()))
        return std::nullopt;
    std::map<int, int> roots;
    for (const auto& zone : zones)
        ++roots[zone.rootKey];

    SampleInfoTexts texts;
    // Equal root keys share one map entry, so fewer entries than zones means a duplicate: roots
    // 60, 60 and 72 give two entries for three zones, and only 60 is named. The whole variation is
    // checked, whichever sample is shown.
    if (roots.size() != zones.size()) {
        texts.error = "ERROR: duplicate root notes: ";
        for (const auto& [key, count] : roots)
            if (count > 1)
                texts.error += noteName(key) + " ";
        return texts;
    }
    const auto& zone = zones[size_t(sampleIndex)];
    const double rate = zone.sampleRate;
    auto keys = "Keys: " + noteName(zone.keyLow);
    if (zone.keyHigh != zone.keyLow)
        keys += juce::String::fromUTF8(" \u2022 ") + noteName(zone.keyHigh);
    texts.columns = {
        "Root: " + noteName(zone.rootKey), keys, "Len: " + getDurationText(zone.length / rate),
        "Loop: " + (zone.looped ? getDurationText(zone.loopLength() / rate) : juce::String("n/a"))};
    return texts;
}

} // namespace OSHelpers::Samples

namespace {
constexpr float textHeight = 8.0f;
constexpr juce::uint32 errorRed = 0xffff0000;
} // namespace

GUI_SampleInfoPanel::GUI_SampleInfoPanel(EditorContext& context, int slot)
    : MoraStringComponent("info"), context(context), slot(slot) {
    setAccessible(false);
}

void GUI_SampleInfoPanel::setIndices(int newVariation, int newSampleIndex) {
    variation = newVariation;
    sampleIndex = newSampleIndex;
    repaint();
}

void GUI_SampleInfoPanel::setOscillator(int newSlot) {
    slot = newSlot;
    // The kept multisample belongs to the old slot and would be painted for the new one while no
    // live state can be read.
    samples = nullptr;
    repaint();
}

void GUI_SampleInfoPanel::setLeftInset(int pixels) {
    leftInset = pixels;
    repaint();
}

void GUI_SampleInfoPanel::setRightInset(int pixels) {
    rightInset = pixels;
    repaint();
}

void GUI_SampleInfoPanel::setText(const juce::String& newText) {
    if (newText == text)
        return;
    text = newText;
    variation = sampleIndex = 0;
    repaint();
}

const Kivo::Multisample::Ptr& GUI_SampleInfoPanel::currentSamples() {
    // Without a live state the member keeps its last value. With one it is replaced even by a null
    // multisample, and paint() then leaves just the background.
    if (auto live = context.getOS().getLiveReadout())
        if (auto state = live->oscillator(Kivo::Voices::any, slot))
            samples = std::move(state->multisample);
    return samples;
}

void GUI_SampleInfoPanel::paint(juce::Graphics& g) {
    g.fillAll(findColour(Kivo::Colour::containerFG, true));
    const auto& multisample = currentSamples();
    if (!multisample)
        return;
    auto& engine = context.getOS();
    const auto texts =
        OSHelpers::Samples::describeSample(multisample->getZones(variation), sampleIndex,
                                           [&](int note) { return engine.getNoteName(note); });
    if (!texts)
        return;

    // Clamped at both steps, so insets wider than the strip give zero. A width of 400 with insets
    // of 20 and 40 leaves 340.
    const int available = std::max(0, std::max(0, getWidth() - leftInset) - rightInset);
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, textHeight));
    if (texts->error.isNotEmpty()) {
        g.setColour(juce::Colour(errorRed));
        g.drawText(texts->error, leftInset + 10, 0, std::max(available, 20) - 20, getHeight(),
                   juce::Justification::centredRight, true);
        return;
    }
    g.setColour(findColour(Kivo::Colour::text, true));
    // 340 pixels make quarters of 85; the last column also takes the remainder, so 342 gives it
    // 87.
    const int quarter = available / 4;
    const int xs[] = {leftInset + 4, leftInset + quarter, leftInset + 2 * quarter,
                      leftInset + 3 * quarter - 4};
    const int widths[] = {quarter, quarter, quarter, available - 3 * quarter};
    for (size_t i = 0; i < texts->columns.size(); ++i)
        g.drawText(texts->columns[i], xs[i], 0, widths[i], getHeight(),
                   juce::Justification::centred, true);
}
