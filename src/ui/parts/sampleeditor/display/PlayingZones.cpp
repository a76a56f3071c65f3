/*
 * Finds what the bound oscillator's voice is playing and turns it into frames of an audio file.
 * getPlayingZones follows the selection to the live state and gives zone indices with positions;
 * getPlayPositions takes that list and looks the zones up in the settings being edited. Whenever a
 * link on the way is missing, the list is empty.
 */
#include "ui/parts/sampleeditor/display/PlayingZones.h"
#include "engine/OS.h"

#include "dsp/generators/sampled/SampleGeneratorBase.h"
#include "samples/sets/SampleEditorEngine.h"

namespace UserSamples {

std::vector<PlayingZone> getPlayingZones(SampleEditorEngine& engine) {
    const auto& selection = engine.getSelection();
    if (selection.engine == nullptr || selection.oscillator < 0)
        return {};
    const auto live = selection.engine->getLiveReadout();
    if (!live)
        return {};
    const auto state = live->oscillator(selection.layer, selection.oscillator);
    if (!state || !state->voice || !state->multisample)
        return {};
    const auto* generator = state->generators.get<Kivo::SampleGeneratorBase>();
    if (generator == nullptr || !generator->isVoiceActive(*state->voice))
        return {};

    // The voice's zone is read only once it is known to lie in the sample that is held.
    const auto* played = generator->getVoiceSample(*state->voice);
    const auto& samples = *state->multisample;
    for (int v = 0; v < samples.getNumVariations(); ++v) {
        const auto zones = samples.getZones(v);
        // A pointer inside this variation's array proves that the voice's sample belongs to the
        // multisample held by the state; only then is it dereferenced.
        if (zones.empty() || played < zones.data() || played >= zones.data() + zones.size())
            continue;
        // Where the zone came from travels with it, so an edit that is not swapped in yet cannot
        // move the playhead to another zone.
        const auto source = played->setPlace;
        // Both indices are used unchecked on the settings' tables in getPlayPositions, so a place
        // outside them ends the search here.
        if (source.variation < 0 || source.variation >= SAMPLE_SETTINGS::maxVariations ||
            source.zone < 0 || source.zone >= SAMPLE_SETTINGS::maxZones)
            return {};
        std::vector<PlayingZone> playing;
        // A voice may report several positions, each of which becomes an entry of the same zone.
        for (const int position : generator->getPlayPositions(*state->voice))
            playing.push_back({source.variation, source.zone, position});
        return playing;
    }
    return {};
}

std::vector<int> getPlayPositions(SampleEditorEngine& engine, const std::vector<PlayingZone>& zones,
                                  const juce::String& fileName) {
    std::vector<int> positions;
    // A negative position means that no audition runs. The audition is not matched against the
    // file name.
    if (const int audition = engine.getPreviewPosition(); audition >= 0)
        positions.push_back(audition);
    const auto& settings = engine.getSettings();
    for (const auto& playing : zones) {
        const auto& zone =
            settings.variations[size_t(playing.variation)].zones[size_t(playing.zone)];
        // Positions count from the zone's start: 250 frames into a zone that starts at 1000 is
        // frame 1250 of the file.
        if (zone.path.toString() == fileName)
            positions.push_back(playing.position + zone.start);
    }
    return positions;
}

} // namespace UserSamples
