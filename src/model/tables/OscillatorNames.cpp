#include "model/tables/OscillatorNames.h"

#include "model/tables/DisplayNames.h"

namespace OSHelpers::OSC {
namespace {

using Kivo::OscillatorType;

constexpr TypeWords typeWords[]{
    {"OSC", "va"},    {"SMP", "sample"}, {"TS", "ts"}, {"WT", "wavetable"},
    {"RET", "retro"}, {"CLD", "cloud"},  {"FM", "fm"}, {"GRN", "grain"},
};
static_assert(std::size(typeWords) == Kivo::numOscillatorTypes);

constexpr Waveform waveforms[]{
    {"NOISE_WHITE", "White Noise"},
    {"NOISE_BLUE", "Pitched Noise"},
    {"BASIC_SINE", "Sine"},
    {"BASIC_TRI", "Triangle"},
    {"BASIC_SAW", "Saw"},
    {"BASIC_SQR", "Square"},
    {"PWM_PULSE", "Pulse"},
    {"MORPH_TRISAW", "Triangle -> Saw"},
    {"MORPH_SAWSQR", "Saw -> Square"},
    {"POLYGONAL", "Polygonal"},
};

constexpr const char* basicItems[]{"Sine", "Saw", "Square", "Triangle"};
constexpr const char* morphItems[]{"Pulse", "Saw -> Square", "Triangle -> Saw", "Polygonal"};
constexpr const char* noiseItems[]{"White Noise", "Pitched Noise"};
constexpr WaveformSection waveformMenu[]{
    {"Basic", basicItems},
    {"Morph", morphItems},
    {"Noise", noiseItems},
};

/// A wavetable is named "&" and its name, or "&" followed by a second name after another "&";
/// the label shows the last name.
juce::String wavetableName(const juce::String& rest) {
    const auto name = rest.substring(1);
    return name.contains("&") ? name.fromFirstOccurrenceOf("&", false, false) : name;
}

} // namespace

TypeWords getTypeWords(int type) {
    if (type < 0 || type >= Kivo::numOscillatorTypes)
        return {"", ""};
    return typeWords[type];
}

juce::String getTypeName(const OSC_PRESET& record) {
    return getTypeWords(int(record.type)).abbreviation;
}

juce::String getOscillatorName(const OS_PRESET& image, int slot) {
    return makeOscillatorName(slot + 1, getTypeName(image.oscillators[size_t(slot)]));
}

juce::String getDisplayName(const OS_PRESET& image, int slot) {
    const auto type = image.oscillators[size_t(slot)].type;
    const auto source = image.oscillatorNames[size_t(slot)].path.toString();
    const int number = slot + 1;
    if (int(type) >= Kivo::numOscillatorTypes)
        return {};

    if (type == OscillatorType::virtualAnalog) {
        for (const auto& waveform : waveforms)
            if (source == juce::String(Kivo::waveformFolder) + waveform.id)
                return makeOscillatorName(number, waveform.displayName);
        return {};
    }
    if (type == OscillatorType::fm)
        return makeOscillatorName(number, "FM");

    const juce::String abbreviation = getTypeWords(int(type)).abbreviation;
    const auto folder = source.upToFirstOccurrenceOf("/", false, false);
    const auto rest = source.fromFirstOccurrenceOf("/", false, false);
    if (!source.contains("/") || folder.isEmpty() || rest.isEmpty())
        return makeOscillatorName(number, abbreviation);
    return makeOscillatorName(number,
                              type == OscillatorType::wavetable ? wavetableName(rest) : rest);
}

std::span<const Waveform> getWaveforms() {
    return waveforms;
}

std::span<const WaveformSection> getWaveformMenu() {
    return waveformMenu;
}

} // namespace OSHelpers::OSC
