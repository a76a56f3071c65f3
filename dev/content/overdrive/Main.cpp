// Writes the overdrive's curve pictures: for each of its five types, one settled period of a sine
// through the product's own overdrive, at no drive and at full drive, peak-normalised, as 490
// little-endian floats. Run by hand into resources/assets/Overdrive; the files are committed.
//
//     lumar-overdrive-curves resources/assets/Overdrive

#include "dsp/effects/inserts/distortion/Overdrive.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Kivo::fx::OverdriveParam;

constexpr int period = 490;
constexpr int settlingPeriods = 40;
constexpr float rate = 44100.0f;
/// The input level and the settings that the picture leaves alone; a type is stored as its number
/// over 127.
constexpr float inputGain = 0.2f, amplitude = 0.8f;
constexpr const char* names[] = {"Asymmetric", "Tortoise", "Neptune", "Orange", "Metal"};

std::vector<float> curveOf(int type, float drive) {
    Kivo::fx::QuenDistWrapper overdrive;
    overdrive.setSampleRate(rate);
    const std::pair<OverdriveParam, float> settings[] = {
        {OverdriveParam::dry, 0.0f},
        {OverdriveParam::wet, 1.0f},
        {OverdriveParam::drive, inputGain},
        {OverdriveParam::level, 1.0f},
        {OverdriveParam::mode, float(type) / 127.0f},
        {OverdriveParam::colour, drive},
        {OverdriveParam::symmetry, 0.5f}};
    for (auto [name, value] : settings)
        overdrive.setParameter(name, value);
    overdrive.reset();

    std::vector<float> left(static_cast<size_t>(period)), right(static_cast<size_t>(period));
    for (int pass = 0; pass <= settlingPeriods; ++pass) {
        for (int i = 0; i < period; ++i)
            left[size_t(i)] = right[size_t(i)] =
                amplitude * std::sin(2.0f * float(M_PI) * float(i) / float(period));
        overdrive.process({left, right});
    }
    float peak = 0.0f;
    for (float v : left)
        peak = std::max(peak, std::abs(v));
    if (!(peak > 0.0f) || !std::isfinite(peak))
        throw std::runtime_error("the overdrive gave no curve for " + std::string(names[type]));
    for (auto& v : left)
        v /= peak;
    return left;
}

void write(const juce::File& file, const std::vector<float>& values) {
    juce::MemoryOutputStream bytes;
    for (float v : values)
        bytes.writeFloat(v); // little-endian
    if (!file.replaceWithData(bytes.getData(), bytes.getDataSize()))
        throw std::runtime_error("can't write " + file.getFullPathName().toStdString());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("Usage: lumar-overdrive-curves FOLDER\n", stderr);
        return 2;
    }
    try {
        const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
        folder.createDirectory();
        for (int type = 0; type < 5; ++type)
            for (const bool high : {false, true})
                write(folder.getChildFile(juce::String("overdrive") + names[type] +
                                          (high ? "High.f32" : "Low.f32")),
                      curveOf(type, high ? 1.0f : 0.0f));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
