/*
 * Turns a stored type byte into a layout index, and that index into documents, by walking one
 * table in either direction. An unknown byte or index falls back to the first row, so a lookup
 * never comes back empty.
 */
#include "ui/parts/oscillators/OscLayouts.h"

#include "model/preset/Oscillator.h"

namespace OscLayouts {
namespace {

using Kivo::OscillatorType;

struct TypeLayout {
    OscillatorType type;
    int index;
    const char* document;
};

// The index numbers are those of the documents' order, which is not the types' order.
constexpr TypeLayout layouts[] = {
    {OscillatorType::virtualAnalog, 1, "layer_osc_va.json"},
    {OscillatorType::sample, 2, "layer_osc_sample.json"},
    {OscillatorType::timeStretch, 3, "layer_osc_sample_elastique.json"},
    {OscillatorType::wavetable, 4, "layer_osc_wavetable.json"},
    {OscillatorType::fm, 5, "layer_osc_fm.json"},
    {OscillatorType::cloud, 6, "layer_osc_cloud.json"},
    {OscillatorType::retro, 7, "layer_osc_retro.json"},
    {OscillatorType::grain, 8, "layer_osc_grain.json"},
};
// A type added without a row stops the build here instead of silently showing the first row's
// layout.
static_assert(std::size(layouts) == Kivo::numOscillatorTypes);

} // namespace

// Byte 4, the menu's "Retro", sits in the seventh row and gives 7.
int indexOfType(int typeByte) {
    for (const auto& layout : layouts)
        if (int(layout.type) == typeByte)
            return layout.index;
    return layouts[0].index;
}

const char* documentOf(int layoutIndex) {
    for (const auto& layout : layouts)
        if (layout.index == layoutIndex)
            return layout.document;
    return layouts[0].document;
}

std::array<const char*, 3> documentsOf(int layoutIndex) {
    return {"constants.json", "layer_osc_base.json", documentOf(layoutIndex)};
}

} // namespace OscLayouts
