#include "framework/parameters/HostParameters.h"

#include "base/product/Product.h"

#include <iterator>

namespace Kivo {
namespace {

using namespace Controller;
using enum ParameterDisplay;

constexpr MoraParameterInfo parameters[] = {
    // name, controller, min, max, default, display
    {"main filter", none, 0, 1, 0.0f, enabledBypass},
    {"main cutoff", 74, 0, 127, 1.0f},
    {"main resonance", 71, 0, 127, 0.0f},
    {"delay mix", 94, 0, 127, 0.19f},
    {"delay modulation", none, 0, 127, 0.04f},
    {"delay feedback", 25, 0, 127, 0.53f},
    {"delay low-cut", none, 0, 127, 0.38f},
    {"delay high-cut", 26, 0, 127, 0.85f},
    {"reverb mix", 91, 0, 127, 0.13f},
    {"reverb modulation", none, 0, 127, 0.32f},
    {"reverb decay", 27, 0, 127, 0.61f},
    {"reverb low-cut", none, 0, 127, 0.1f},
    {"reverb high-cut", none, 0, 127, 0.86f},
    {"output", 9, 0, 127, 0.5f},
    {"flt-mod envelope", 44, -127, 127, 0.5f},
    {"flt-mod cutoff", 45, -127, 127, 0.5f},
    {"flt-mod resonance", 46, -127, 127, 0.5f},
    {"flt-mod attack", 28, -127, 127, 0.5f},
    {"flt-mod decay", 29, -127, 127, 0.5f},
    {"flt-mod sustain", 30, -127, 127, 0.5f},
    {"flt-mod release", 31, -127, 127, 0.5f},
    {"amp-mod pan", 10, -127, 127, 0.5f},
    {"amp-mod spike", none, -127, 127, 0.5f},
    {"amp-mod spread", 8, -127, 127, 0.5f},
    {"amp-mod attack", 73, -127, 127, 0.5f},
    {"amp-mod decay", 75, -127, 127, 0.5f},
    {"amp-mod sustain", 24, -127, 127, 0.5f},
    {"amp-mod release", 72, -127, 127, 0.5f},
    {"automation source 1", none, 0, 127, 0.0f},
    {"automation source 2", none, 0, 127, 0.0f},
    {"automation source 3", none, 0, 127, 0.0f},
    {"automation source 4", none, 0, 127, 0.0f},
    {"automation source 5", none, 0, 127, 0.0f},
    {"automation source 6", none, 0, 127, 0.0f},
    {"automation source 7", none, 0, 127, 0.0f},
    {"automation source 8", none, 0, 127, 0.0f},
    {"macro 1", 12, 0, 1, 0.0f, fraction},
    {"macro 2", 13, 0, 1, 0.0f, fraction},
    {"macro 3", 14, 0, 1, 0.0f, fraction},
    {"macro 4", 15, 0, 1, 0.0f, fraction},
    {"flt-mod velocity", none, -127, 127, 0.5f},
    {"amp-mod drive", none, -127, 127, 0.5f},
    {"pitchbend wheel", pitchBend, 0, 1, 0.5f, fraction},
    {"mod wheel", modWheel, 0, 1, 0.0f, fraction},
    {"aftertouch", channelPressure, 0, 1, 0.0f, fraction},
};
static_assert(std::size(parameters) == HostParam::count);

} // namespace

constinit const MoraPluginInfo lumarPluginInfo{
    .parameters = parameters,
    .pluginCode = Product::pluginCode,
    .version = Product::packedVersion,
};

} // namespace Kivo
