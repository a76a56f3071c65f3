/// Where the voices of a layer are in one of its envelopes, in the form that the envelope pictures
/// mark them. For the message thread.
#pragma once

#include "engine/sound/LiveReadout.h"
#include "ui/widgets/envelopes/AdsrGeometry.h"

#include <vector>

inline std::vector<Kivo::adsr::VoiceState>
envelopeVoiceStates(const std::vector<Kivo::LiveReadout::EnvelopeVoice>& voices) {
    std::vector<Kivo::adsr::VoiceState> states;
    states.reserve(voices.size());
    for (const auto& voice : voices)
        states.push_back({voice.stage, voice.progress, voice.left, voice.right});
    return states;
}
