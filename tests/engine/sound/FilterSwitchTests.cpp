// A layer's filter switched from any type to any other while a chord sounds through it: the sound
// changes colour, but never with a click or a cut.

#include "engine/EngineFixture.h"
#include "support/Clicks.h"

#include <fmt/format.h>

namespace Kivo::test {
namespace {

/// Above this a window's high band stands out from everything around it. A chord of sines has no
/// edges of its own, so a filter that jumps stands out by tens of dB.
constexpr double clickDecibels = 12.0;
/// A drop of more than half the level within a millisecond.
constexpr double cutDecibels = -5.0;

constexpr double settleSeconds = 0.3;
constexpr double switchEvery = 0.06;
/// Read around each switch: the change itself and the glide that follows it.
constexpr double readBefore = 0.003, readAfter = 0.03;
constexpr double aroundSeconds = 0.055;

std::string nameOf(FilterType type) {
    return std::string(filterTypeNames[size_t(type)]);
}

/// From each type to every later one and back, so that every ordered pair is heard once.
std::vector<FilterType> everyPairInTurn() {
    std::vector<FilterType> order;
    for (int from = 0; from < numFilterTypes; ++from)
        for (int to = from + 1; to < numFilterTypes; ++to) {
            order.push_back(FilterType(from));
            order.push_back(FilterType(to));
        }
    order.push_back(FilterType(0));
    return order;
}

TEST(FilterSwitch, EveryPairOfTypesSwitchesUnderAChordWithoutAClick) {
    const auto engine = makeEngine();
    auto& filter = engine->layer.filters.front();
    filter = {.enabled = 1,
              .cutoff = 80,
              .resonance = 40,
              .envelopeAmount = 0,
              .keyTracking = 0,
              .velocityTracking = 0,
              .sustain = 127};
    engine->load();
    engine->press({48, 55, 60, 64, 67});

    const auto order = everyPairInTurn();
    auto previous = filter.type;
    std::vector<StereoSignal> parts{engine->playStereo(settleSeconds)};
    for (const auto type : order) {
        filter.type = type;
        engine->sound.updateLayerFilters(0);
        parts.push_back(engine->playStereo(switchEvery));
    }
    StereoSignal sound;
    for (const auto& part : parts) {
        sound.left.insert(sound.left.end(), part.left.begin(), part.left.end());
        sound.right.insert(sound.right.end(), part.right.begin(), part.right.end());
    }
    ASSERT_GT(peak(slice(sound.left, 0.1, settleSeconds)), 0.05) << "the chord sounds";

    int faults = 0;
    ClickReading worst;
    std::string worstPair;
    for (size_t i = 0; i < order.size(); ++i) {
        const double at = settleSeconds + switchEvery * double(i);
        const auto pair = nameOf(previous) + " to " + nameOf(order[i]);
        previous = order[i];
        for (const auto* side : {&sound.left, &sound.right}) {
            // Only the stretch around the switch, with room for the detectors' memories.
            const double from = at - aroundSeconds;
            const auto around = Samples(*side).subspan(size_t(from * defaultRate),
                                                       size_t(2 * aroundSeconds * defaultRate));
            const double start = aroundSeconds - readBefore, end = aroundSeconds + readAfter;
            const auto click = worstClick(around, defaultRate, start, end);
            const auto fall = steepestFall(around, defaultRate, start, end);
            if (std::getenv("LUMAR_CLICK_VERBOSE"))
                fmt::print("{:<20} click {:6.1f} dB, fall {:6.1f} dB\n", pair, click.decibels,
                           fall.decibels);
            if (click.decibels > worst.decibels)
                worst = click, worstPair = pair;
            if ((click.decibels >= clickDecibels || fall.decibels >= cutDecibels) && ++faults <= 20)
                ADD_FAILURE() << pair << ": click " << click.decibels << " dB, fall "
                              << fall.decibels << " dB";
        }
    }
    fmt::print("{} switches, worst click {:.1f} dB, {}\n", order.size(), worst.decibels, worstPair);
    EXPECT_EQ(faults, 0);
}

TEST(FilterSwitch, TypesPickedFasterThanAGlideFollowEachOtherWithoutAClick) {
    // The low-pass types of every model, each asked for before the glide to the one before has
    // ended: while the new model warms up unheard, halfway through the glide, and near its end.
    using enum FilterType;
    constexpr FilterType order[] = {ecoLowPass24,     vintageLowPass24, qualityLowPass24,
                                    ladderLowPass24,  ecoLowPass12,     vintageLowPass12,
                                    qualityLowPass12, ecoLowPass24};
    const double glide = LayerFilter::warmSeconds + LayerFilter::glideSeconds;
    for (const double every : {0.3 * glide, 0.75 * glide, 0.9 * glide}) {
        SCOPED_TRACE(fmt::format("a type every {:.0f} ms", every * 1000));
        const auto engine = makeEngine();
        auto& filter = engine->layer.filters.front();
        filter = {.enabled = 1,
                  .cutoff = 80,
                  .resonance = 40,
                  .envelopeAmount = 0,
                  .keyTracking = 0,
                  .velocityTracking = 0,
                  .sustain = 127};
        engine->load();
        engine->press({48, 55, 60, 64, 67});
        Signal sound = engine->playStereo(settleSeconds).left;
        for (int round = 0; round < 2; ++round)
            for (const auto type : order) {
                filter.type = type;
                engine->sound.updateLayerFilters(0);
                const auto part = engine->playStereo(every).left;
                sound.insert(sound.end(), part.begin(), part.end());
            }
        const auto rest = engine->playStereo(0.1).left;
        sound.insert(sound.end(), rest.begin(), rest.end());

        const double start = settleSeconds - readBefore,
                     end = double(sound.size()) / defaultRate - aroundSeconds;
        const auto click = worstClick(sound, defaultRate, start, end);
        const auto fall = steepestFall(sound, defaultRate, start, end);
        EXPECT_LT(click.decibels, clickDecibels) << "at " << click.seconds << " s";
        EXPECT_LT(fall.decibels, cutDecibels) << "at " << fall.seconds << " s";
    }
}

} // namespace
} // namespace Kivo::test
