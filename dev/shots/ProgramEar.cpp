/*
 * Measures the peak level of another JACK program by joining a client to its output ports. The
 * constructor returns at the first step that fails and leaves `joined` false; the destructor
 * closes whatever client was opened. Once the client is active, JACK calls `hear` for each block,
 * and the two threads meet only in the atomics `peak` and `afresh`.
 */
#include "shots/ProgramEar.h"

#include <jack/jack.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace shots {

ProgramEar::ProgramEar(const std::string& clientName) {
    jack_status_t status{};
    client = jack_client_open("lumar-shots-ear", JackNoStartServer, &status);
    if (client == nullptr)
        return;
    for (int channel = 0; channel < channels; ++channel)
        inputs[channel] = jack_port_register(client, fmt::format("in_{}", channel + 1).c_str(),
                                             JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    if (std::ranges::any_of(inputs, [](auto* port) { return port == nullptr; }) ||
        jack_set_process_callback(client, &ProgramEar::hear, this) != 0 ||
        jack_activate(client) != 0)
        return;
    const auto pattern = fmt::format("^{}:", clientName);
    const char** outputs =
        jack_get_ports(client, pattern.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    if (outputs == nullptr)
        return;
    int connected = 0;
    // Outputs go to the two inputs in turn: 0 and 2 to the first, 1 and 3 to the second. One
    // connection made is enough for `joined`.
    for (int output = 0; outputs[output] != nullptr; ++output)
        if (jack_connect(client, outputs[output], jack_port_name(inputs[output % channels])) == 0)
            ++connected;
    jack_free(static_cast<void*>(outputs));
    joined = connected > 0;
}

ProgramEar::~ProgramEar() {
    if (client != nullptr)
        jack_client_close(client);
}

int ProgramEar::hear(unsigned int frames, void* ear) {
    auto& self = *static_cast<ProgramEar*>(ear);
    // A changed count restarts the peak at zero here, so only this thread writes `peak` and no
    // reset is overwritten by a block in progress.
    const int asked = self.afresh.load(std::memory_order_relaxed);
    float loudest = asked != self.afreshHeard ? 0.0f : self.peak.load(std::memory_order_relaxed);
    self.afreshHeard = asked;
    for (auto* port : self.inputs) {
        const auto* samples = static_cast<const float*>(jack_port_get_buffer(port, frames));
        for (unsigned int i = 0; i < frames; ++i)
            loudest = std::max(loudest, std::abs(samples[i]));
    }
    self.peak.store(loudest, std::memory_order_relaxed);
    return 0;
}

} // namespace shots
