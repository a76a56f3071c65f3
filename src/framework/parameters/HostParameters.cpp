/*
 * Describes every host parameter in one constant table: its range, default, display and
 * controller, and a function that finds its value in a preset. The table is checked and converted
 * at compile time. hostParameters() hands out the full rows, while `lumarPluginInfo` carries the
 * shorter rows made from them, in the same order. Names that occur in both HostParam and
 * Controller, such as `modWheel`, must be written with their namespace in the table.
 */
#include "framework/parameters/HostParameters.h"

#include "base/product/Product.h"
#include "model/preset/Preset.h"

#include <array>

namespace Kivo {
namespace {

using namespace HostParam;
using namespace Controller;
using enum ParameterDisplay;
using Target = MoraAutomation::Target;

// The member is a template argument, so each use in the table is a plain function without captures
// whose address can stand in a constant row. The preset comes in only at the call, which lets one
// row serve any preset.
template <auto member>
Target inMainFilter(OS_PRESET& image) {
    // Points at the member itself and not at a copy, so the Target must not be used after the
    // preset is gone.
    return &(image.mainGroup().chain.filter.*member);
}

// As for the filter, but for the delay in the main group's chain. A pointer to a member of another
// preset struct does not compile here, so a row cannot mix up the effects.
template <auto member>
Target inMainDelay(OS_PRESET& image) {
    return &(image.mainGroup().chain.delay.*member);
}

// Reverb and delay have members of the same names, such as `mix` and `lowCut`; the struct in the
// template argument tells them apart.
template <auto member>
Target inMainReverb(OS_PRESET& image) {
    return &(image.mainGroup().chain.reverb.*member);
}

// The filter modulation lies directly in the preset, so this does not go through mainGroup().
template <auto member>
Target inFilterMod(OS_PRESET& image) {
    return &(image.filterMod.*member);
}

// Several names, such as `attack` and `decay`, are also in the filter modulation, so a row must
// name both the right function and the right struct.
template <auto member>
Target inAmpMod(OS_PRESET& image) {
    return &(image.ampMod.*member);
}

// Counts from 0 while the parameter names count from 1: the row "macro 1" uses macroValue<0>.
template <int macro>
Target macroValue(OS_PRESET& image) {
    return &image.macros[macro].value;
}

// For values that are direct members of the preset, as the two wheels are.
template <auto member>
Target inImage(OS_PRESET& image) {
    return &(image.*member);
}

// Needs no template argument, because a single row uses it.
Target outputLevel(OS_PRESET& image) {
    return &image.properties.outputLevel;
}

// Every row with this range has a default of 0.5, the middle of the range: -127 + 0.5 * 254 = 0,
// which is no modulation offset in either direction.
constexpr int bipolarMin = -127, bipolarMax = 127;

using Filter = MAIN_FILTER_PRESET;
using Delay = DELAY_PRESET;
using Reverb = REVERB_PRESET;
using FilterMod = FILTER_MOD_PRESET;
using AmpMod = AMP_MOD_PRESET;

// clang-format off
constexpr HostParameter parameters[] = {
    {.index = mainFilter, .name = "main filter", .max = 1, .display = enabledBypass,
     .field = inMainFilter<&Filter::enabled>},
    {.index = mainCutoff, .name = "main cutoff", .controller = 74, .defaultValue = 1.0f,
     .field = inMainFilter<&Filter::cutoff>},
    {.index = mainResonance, .name = "main resonance", .controller = 71,
     .field = inMainFilter<&Filter::resonance>},
    {.index = delayMix, .name = "delay mix", .controller = 94, .defaultValue = 0.19f,
     .field = inMainDelay<&Delay::mix>},
    {.index = delayModulation, .name = "delay modulation", .defaultValue = 0.04f,
     .field = inMainDelay<&Delay::modulation>},
    {.index = delayFeedback, .name = "delay feedback", .controller = 25, .defaultValue = 0.53f,
     .field = inMainDelay<&Delay::feedback>},
    {.index = delayLowCut, .name = "delay low-cut", .defaultValue = 0.38f,
     .field = inMainDelay<&Delay::lowCut>},
    {.index = delayHighCut, .name = "delay high-cut", .controller = 26, .defaultValue = 0.85f,
     .field = inMainDelay<&Delay::highCut>},
    {.index = reverbMix, .name = "reverb mix", .controller = 91, .defaultValue = 0.13f,
     .field = inMainReverb<&Reverb::mix>},
    {.index = reverbModulation, .name = "reverb modulation", .defaultValue = 0.32f,
     .field = inMainReverb<&Reverb::modulation>},
    {.index = reverbDecay, .name = "reverb decay", .controller = 27, .defaultValue = 0.61f,
     .field = inMainReverb<&Reverb::decay>},
    {.index = reverbLowCut, .name = "reverb low-cut", .defaultValue = 0.1f,
     .field = inMainReverb<&Reverb::lowCut>},
    {.index = reverbHighCut, .name = "reverb high-cut", .defaultValue = 0.86f,
     .field = inMainReverb<&Reverb::highCut>},
    {.index = output, .name = "output", .controller = 9, .defaultValue = 0.5f,
     .field = outputLevel},
    {.index = fltModEnvelope, .name = "flt-mod envelope", .controller = 44, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inFilterMod<&FilterMod::envelope>},
    {.index = fltModCutoff, .name = "flt-mod cutoff", .controller = 45, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inFilterMod<&FilterMod::cutoff>},
    {.index = fltModResonance, .name = "flt-mod resonance", .controller = 46, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inFilterMod<&FilterMod::resonance>},
    {.index = fltModAttack, .name = "flt-mod attack", .controller = 28, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inFilterMod<&FilterMod::attack>},
    {.index = fltModDecay, .name = "flt-mod decay", .controller = 29, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inFilterMod<&FilterMod::decay>},
    {.index = fltModSustain, .name = "flt-mod sustain", .controller = 30, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inFilterMod<&FilterMod::sustain>},
    {.index = fltModRelease, .name = "flt-mod release", .controller = 31, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inFilterMod<&FilterMod::release>},
    {.index = ampModPan, .name = "amp-mod pan", .controller = 10, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inAmpMod<&AmpMod::pan>},
    {.index = ampModSpike, .name = "amp-mod spike", .min = bipolarMin, .max = bipolarMax,
     .defaultValue = 0.5f, .field = inAmpMod<&AmpMod::spike>},
    {.index = ampModSpread, .name = "amp-mod spread", .controller = 8, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inAmpMod<&AmpMod::spread>},
    {.index = ampModAttack, .name = "amp-mod attack", .controller = 73, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inAmpMod<&AmpMod::attack>},
    {.index = ampModDecay, .name = "amp-mod decay", .controller = 75, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inAmpMod<&AmpMod::decay>},
    {.index = ampModSustain, .name = "amp-mod sustain", .controller = 24, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inAmpMod<&AmpMod::sustain>},
    {.index = ampModRelease, .name = "amp-mod release", .controller = 72, .min = bipolarMin,
     .max = bipolarMax, .defaultValue = 0.5f, .field = inAmpMod<&AmpMod::release>},
    // The automation sources and the aftertouch only feed modulation, so no field holds them.
    {.index = Index(automationSource1 + 0), .name = "automation source 1"},
    {.index = Index(automationSource1 + 1), .name = "automation source 2"},
    {.index = Index(automationSource1 + 2), .name = "automation source 3"},
    {.index = Index(automationSource1 + 3), .name = "automation source 4"},
    {.index = Index(automationSource1 + 4), .name = "automation source 5"},
    {.index = Index(automationSource1 + 5), .name = "automation source 6"},
    {.index = Index(automationSource1 + 6), .name = "automation source 7"},
    {.index = Index(automationSource1 + 7), .name = "automation source 8"},
    {.index = macro1, .name = "macro 1", .controller = 12, .max = 1, .display = fraction,
     .field = macroValue<0>},
    {.index = macro2, .name = "macro 2", .controller = 13, .max = 1, .display = fraction,
     .field = macroValue<1>},
    {.index = macro3, .name = "macro 3", .controller = 14, .max = 1, .display = fraction,
     .field = macroValue<2>},
    {.index = macro4, .name = "macro 4", .controller = 15, .max = 1, .display = fraction,
     .field = macroValue<3>},
    {.index = fltModVelocity, .name = "flt-mod velocity", .min = bipolarMin, .max = bipolarMax,
     .defaultValue = 0.5f, .field = inFilterMod<&FilterMod::velocity>},
    {.index = ampModDrive, .name = "amp-mod drive", .min = bipolarMin, .max = bipolarMax,
     .defaultValue = 0.5f, .field = inAmpMod<&AmpMod::drive>},
    {.index = pitchWheel, .name = "pitchbend wheel", .controller = pitchBend, .max = 1,
     .defaultValue = 0.5f, .display = fraction, .field = inImage<&OS_PRESET::pitchWheel>},
    {.index = HostParam::modWheel, .name = "mod wheel", .controller = Controller::modWheel,
     .max = 1, .display = fraction, .field = inImage<&OS_PRESET::modWheel>},
    {.index = aftertouch, .name = "aftertouch", .controller = channelPressure, .max = 1,
     .display = fraction},
};
// clang-format on
static_assert(std::size(parameters) == HostParam::count);

// Compares each row's own index with its place in the table. If two neighbouring rows were
// swapped, the first of them would already differ and the build would stop.
constexpr bool inIndexOrder() {
    // May run up to `count` because the assertion above has shown that the table has exactly that
    // many rows.
    for (int row = 0; row < HostParam::count; ++row)
        if (parameters[row].index != row)
            return false;
    return true;
}
// Together the two assertions let a parameter's index serve directly as its row number. A new
// parameter therefore needs an enumerator and a row at the same position, or the code does not
// compile.
static_assert(inIndexOrder());

// The lambda is called on the spot and its result is a constant, so the conversion costs nothing
// at start-up. The array takes its size from the table and grows with it.
constexpr auto frameworkRows = [] {
    std::array<MoraParameterInfo, std::size(parameters)> rows{};
    // Row n is made from row n, so the index order proved above holds for these rows too.
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = parameters[row].info();
    return rows;
}();

} // namespace

// The span refers to the constant table, which lasts as long as the program, so callers may keep
// it and need not copy the rows.
std::span<const HostParameter> hostParameters() {
    return parameters;
}

// With `constinit` the object is complete before any code runs, so static initialisers in other
// source files can read it whatever their order. Each value given here must therefore be a
// constant expression.
constinit const MoraPluginInfo lumarPluginInfo{
    .parameters = frameworkRows,
    .pluginCode = Product::pluginCode,
    .version = Product::packedVersion,
};

} // namespace Kivo
