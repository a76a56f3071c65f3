/*
 * Traces the voice that sounds on the selected oscillator back to a zone of the edited set, and
 * turns its positions into places in a sample file. getPlayingZones() goes from the selection
 * through the live readout to the voice's sample, finds that sample by address in the decoded
 * multisample, and has zoneOfSet() translate the indices. getPlayPositions() takes the result,
 * keeps the zones of one file and adds the preview's position. It indexes the settings without a
 * range check, so the zones must come from the same state of the set.
 */
#include "ui/pages/usersamples/display/PlayingZones.h"

#include "dsp/generators/sampled/SampleGeneratorBase.h"
#include "engine/OS.h"
#include "samples/sets/SetDecoding.h"

namespace UserSamples {

namespace {

/// The set's variation and zone that a zone of the decoded multisample was made from: the decoder
/// leaves out switched-off zones, and keeps the variations of `playedVariations`.
std::optional<std::pair<int, int>> zoneOfSet(const SAMPLE_SETTINGS& settings, int decodedVariation,
                                             int decodedZone) {
    const auto played = Kivo::playedVariations(settings);
    if (decodedVariation < 0 || decodedVariation >= std::ssize(played))
        return std::nullopt;
    const int v = played[size_t(decodedVariation)];
    const auto zones = settings.variations[size_t(v)].usedZones();
    // Counts only zones that are switched on: with powers 1, 0, 1 the decoded zone 1 is zone 2 of
    // the set.
    int zoneCount = 0;
    for (size_t z = 0; z < zones.size(); ++z)
        if (zones[z].power != 0 && zoneCount++ == decodedZone)
            return std::pair(v, int(z));
    // The set has fewer switched-on zones than the decoded index asks for, so there is no
    // counterpart.
    return std::nullopt;
}

} // namespace

std::vector<PlayingZone> getPlayingZones(SampleEditorEngine& engine) {
    const auto& selection = engine.getSelection();
    if (selection.engine == nullptr || selection.oscillator < 0)
        return {};
    // The readout, the oscillator's state, its voice and its multisample can each be absent, and a
    // missing one means that nothing plays.
    const auto live = selection.engine->getLiveReadout();
    if (!live)
        return {};
    const auto state = live->oscillator(selection.layer, selection.oscillator);
    if (!state || !state->voice || !state->multisample)
        return {};
    const auto* generator = state->generators.get<Kivo::SampleGeneratorBase>();
    if (generator == nullptr || !generator->isVoiceActive(*state->voice))
        return {};

    const auto* played = generator->getVoiceSample(*state->voice);
    const auto& samples = *state->multisample;
    for (int v = 0; v < samples.getNumVariations(); ++v) {
        const auto zones = samples.getZones(v);
        // The variation's zones lie in one contiguous block, so an address inside it identifies
        // the variation, and its distance from the start is the zone's index.
        if (zones.empty() || played < zones.data() || played >= zones.data() + zones.size())
            continue;
        const auto source = zoneOfSet(engine.getSettings(), v, int(played - zones.data()));
        // The sample's variation is already found here, so a failed translation ends the search
        // instead of trying the next one.
        if (!source)
            return {};
        // A voice can report several positions; 100 and 900 give two entries with the same
        // variation and zone.
        std::vector<PlayingZone> playing;
        for (const int position : generator->getPlayPositions(*state->voice))
            playing.push_back({source->first, source->second, position});
        return playing;
    }
    return {};
}

std::vector<int> getPlayPositions(SampleEditorEngine& engine, const std::vector<PlayingZone>& zones,
                                  const juce::String& fileName) {
    std::vector<int> positions;
    // A negative position means that no preview runs. The preview's position is added whatever
    // `fileName` is, and without a zone's offset.
    if (const int audition = engine.getPreviewPosition(); audition >= 0)
        positions.push_back(audition);
    const auto& settings = engine.getSettings();
    for (const auto& playing : zones) {
        const auto& zone =
            settings.variations[size_t(playing.variation)].zones[size_t(playing.zone)];
        // A voice's position counts from the start of its zone: 500 in a zone that starts at 2000
        // is 2500 in the file.
        if (zone.path.toString() == fileName)
            positions.push_back(playing.position + zone.start);
    }
    return positions;
}

} // namespace UserSamples
