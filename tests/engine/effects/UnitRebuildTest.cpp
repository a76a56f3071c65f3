// Every control of a unit or an insert that makes the engine build something anew (a reverb's
// model, a unit's first recordings, a glitch's curves, a delay's mode, an insert's type), changed
// while a chord plays through the unit, as the editor changes it: the audio thread never waits on
// the work for longer than it is patient, and the change is heard without a click.

#include "dsp/effects/reverb/ReverbWrapper.h"
#include "engine/edits/ChainEdits.h"
#include "engine/edits/LiveEdits.h"
#include "engine/effects/Catalogue.h"
#include "framework/EngineLock.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/EffectUnits.h"
#include "support/Starvation.h"
#include "support/Timing.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <typeindex>
#include <vector>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;
using OSHelpers::FX::FXId;
using Clock = std::chrono::steady_clock;

constexpr double settleSeconds = 0.4;
constexpr double stepSeconds = 0.25;
constexpr double readBefore = 0.005, readUntil = 0.2;

/// Looks at the engine's region again and again from a thread of its own, and keeps the longest
/// stretch for which anything but the audio thread held it: what the audio thread, coming for its
/// next block, would have had to sit out. The audio thread's own blocks are not counted, as it
/// never waits on itself. What a busy machine kept the holding thread, whichever that is, or the
/// watch waiting for a core over the hold is the machine's, and is not counted; a holder that
/// runs, or that waits for anything but a core, counts. The watch runs at the audio thread's
/// priority, as the audio thread would come for the region: kept from a core by other work, it
/// saw a hold end late, and a hold of 0.4 ms on a machine loaded on every core read as 1.4 ms
/// even with its own wait taken off.
class RegionWatch {
public:
    RegionWatch(Mora& engine, const LivePlayer& player)
        : thread([this, &engine, &player](std::stop_token stop) {
              const auto self = currentThread();
              playInRealTime();
              std::optional<Hold> hold;
              while (!stop.stop_requested()) {
                  auto probe = engine.getCriticalRegion().scopedTryEnter();
                  const pid_t holder = probe ? 0 : threadHolding(probe.mutex()->native_handle());
                  probe = {};
                  // The lock's own record, not the engine's, which names the audio thread only
                  // once it is in and no longer as it leaves.
                  const bool heldByAnother = holder != 0 && holder != player.thread();
                  if (heldByAnother && !hold)
                      hold.emplace(self, holder);
                  else if (heldByAnother)
                      hold->heldBy(holder);
                  else if (hold) {
                      const auto held = hold->end();
                      const std::scoped_lock told(longestMutex);
                      if (held > longest.held)
                          longest = {held, std::move(hold->holderNames)};
                      hold.reset();
                  }
                  std::this_thread::sleep_for(20us);
              }
          }) {}

    /// The longest hold since the last call, and the threads that held the region over it.
    struct Longest {
        Clock::duration held = Clock::duration::zero();
        std::string holders;
    };

    /// Once the watch has had its turn after a holder.
    Longest takeLongest() {
        std::this_thread::sleep_for(2ms);
        const std::scoped_lock told(longestMutex);
        return std::exchange(longest, {});
    }

private:
    /// One stretch held by other threads than the audio thread, one after the other.
    struct Hold {
        Hold(pid_t watch, pid_t holder) : watch(watch), watchQueuedBefore(waitedForACore(watch)) {
            heldBy(holder);
        }
        void heldBy(pid_t thread) {
            if (thread == holder)
                return;
            leave();
            holder = thread;
            queuedBefore = waitedForACore(thread);
            holderNames += (holderNames.empty() ? "" : ", ") + threadName(thread);
        }
        /// How long the hold lasted, less the holders' or the watch's waits for a core over it.
        Clock::duration end() {
            leave();
            const auto watchQueued = waitedForACore(watch) - watchQueuedBefore;
            return Clock::now() - start -
                   std::chrono::duration_cast<Clock::duration>(std::max(queued, watchQueued));
        }

        const Clock::time_point start = Clock::now();
        const pid_t watch;
        const std::chrono::nanoseconds watchQueuedBefore;
        pid_t holder = 0;
        std::chrono::nanoseconds queuedBefore{}, queued{};
        std::string holderNames;

    private:
        void leave() {
            // A holder that has ended since reads as never having waited.
            if (holder != 0)
                queued +=
                    std::max(std::chrono::nanoseconds{}, waitedForACore(holder) - queuedBefore);
        }
    };

    std::mutex longestMutex;
    Longest longest;
    std::jthread thread;
};

/// The largest step from one sample to the next over a stretch.
double steepestStep(const Signal& sound, double from, double to) {
    const auto stretch = slice(sound, from, to);
    double steepest = 0.0;
    for (size_t i = 1; i < stretch.size(); ++i)
        steepest = std::max(steepest, double(std::abs(stretch[i] - stretch[i - 1])));
    return steepest;
}

struct UnitRebuilds : LiveEditTest {
    UnitRebuilds() {
        // Crackles and scratches are clicks by design, at random: they would be read as the edit's.
        chain.vinylizer.crackle = chain.vinylizer.scratch = 0;
        chain.inserts[0].noise.crackle = 0;
    }

    void inChain(FXId id) { OSHelpers::FX::addToChain(engine, mainFxGroup, id, -1); }
    void update(FXId id) { engine.updateFxUnit(mainFxGroup, id); }
    /// Writes the record as a control does while the chord plays: under the engine's critical
    /// region, as the audio thread reads the units' fields with every block.
    template <typename Write>
    void store(Write&& write) {
        const Mora::ShortLock held(engine);
        write();
    }

    FX_CHAIN_PRESET& chain = image.fxGroups[size_t(mainFxGroup)].chain;
};

TEST_F(UnitRebuilds, EveryControlThatBuildsAnewChangesUnderAChordBrieflyAndWithoutAClick) {
    struct Change {
        std::string name;
        std::function<void()> make;
    };
    const auto reverbModel = [&](const char* from, const char* to) {
        return Change{fmt::format("reverb {} to {}", from, to), [=, this] {
                          store([&] { chain.reverb.model = to; });
                          update(FXId::reverb);
                      }};
    };
    const auto switched = [&](std::string what, FXId id, bool on) {
        return Change{fmt::format("{} switched {}", what, on ? "on" : "off"), [=, this] {
                          store([&] { *OSHelpers::FX::getPresetData(chain, id) = on ? 1 : 0; });
                          update(id);
                      }};
    };
    // Every unit and insert type that holds memory while it is on, delay lines or its meters'
    // room, joins, is switched off and on, and leaves the playing chain: its memory is made and
    // freed outside the engine lock.
    const auto memoryRounds = [&](std::string what, FXId id, std::function<void()> prepare) {
        return std::vector<Change>{
            {what + " added",
             [=, this] {
                 prepare();
                 inChain(id);
             }},
            switched(what, id, false),
            switched(what, id, true),
            {what + " removed",
             [=, this] { OSHelpers::FX::removeEffect(engine, mainFxGroup, id); }},
        };
    };
    // The first unit in an empty chain grows the group's meters.
    std::vector<Change> changes{
        {"first unit into an empty chain", [this] { inChain(FXId::boost); }},
        {"last unit out of the chain",
         [this] { OSHelpers::FX::removeEffect(engine, mainFxGroup, FXId::boost); }},
    };
    // So does one whose meters are switched on the first time; one effect of each kind.
    const auto holdsMemory = [](const IEffect& effect) {
        return effect.needsActivation() || effect.makeMemory() != nullptr;
    };
    std::set<std::type_index> kinds;
    auto& effects = engine.getGroupEffects(mainFxGroup);
    for (const auto id : OSHelpers::FX::getAllFXIds())
        if (const auto* unit = effects.effect<IEffect>(id); unit && !OSHelpers::FX::isInsert(id) &&
                                                            holdsMemory(*unit) &&
                                                            kinds.insert(typeid(*unit)).second)
            std::ranges::move(memoryRounds(OSHelpers::FX::getSlotId(id), id, [] {}),
                              std::back_inserter(changes));
    for (const auto& info : insertTypes)
        if (holdsMemory(*createInsertEffect(info.type)))
            std::ranges::move(
                memoryRounds(fmt::format("insert {}", info.id), FXId::insert1,
                             [this, type = info.type] {
                                 store([&] { chain.inserts[0].properties.type = type; });
                             }),
                std::back_inserter(changes));

    // Then each change finds its unit playing.
    chain.reverb.model = "room";
    const std::vector<Change> rebuilds{
        {"reverb and delay added",
         [&] {
             inChain(FXId::reverb);
             inChain(FXId::delay);
         }},
        reverbModel("room", "arena"),
        reverbModel("arena", "nova"),
        reverbModel("nova", "space"),
        reverbModel("space", "hall"),
        {"glitch added", [&] { inChain(FXId::glitch); }},
        {"glitch moved in",
         [&] { OSHelpers::FX::moveToGroup(engine, mainFxGroup, FXId::glitch, 0, -1, false); }},
        {"delay mode",
         [&] {
             store([&] { chain.delay.mode = "pingpong"; });
             update(FXId::delay);
         }},
        {"insert added",
         [&] {
             store([&] { chain.inserts[0].properties.type = InsertType::chorus; });
             inChain(FXId::insert1);
         }},
        {"insert type changed",
         [&] {
             store([&] { chain.inserts[0].properties.type = InsertType::phaser; });
             engine.updateGroupInserts(mainFxGroup);
         }},
        // Only a distortion is split: the type that plays decides, not the one just stored.
        {"insert type changed to a split distortion",
         [&] {
             store([&] {
                 for (auto& position : chain.properties.positions)
                     position.split = 1;
                 chain.inserts[0].properties.type = InsertType::distortion;
             });
             engine.updateGroupInserts(mainFxGroup);
         }},
        {"insert type changed from a split distortion",
         [&] {
             store([&] { chain.inserts[0].properties.type = InsertType::chorus; });
             engine.updateGroupInserts(mainFxGroup);
         }},
        // Its crossovers still hold what they split last.
        {"insert type changed back to a split distortion",
         [&] {
             store([&] { chain.inserts[0].properties.type = InsertType::distortion; });
             engine.updateGroupInserts(mainFxGroup);
         }},
    };
    changes.insert(changes.end(), rebuilds.begin(), rebuilds.end());

    struct Made {
        std::string what;
        double seconds;
        double heldMs;
        std::string holders;
    };
    std::vector<Made> made;
    LivePlayer player(*processor, {keyDown(57), keyDown(64), keyDown(69), keyDown(76)});
    RegionWatch watch(engine, player);
    double next = settleSeconds;
    for (const auto& [name, make] : changes) {
        player.waitUntil(next);
        watch.takeLongest();
        const double at = player.playedSeconds();
        make();
        const auto [held, holders] = watch.takeLongest();
        made.push_back(
            {name, at, std::chrono::duration<double, std::milli>(held).count(), holders});
        next = std::max(next, player.playedSeconds()) + stepSeconds;
    }
    const auto sound = player.finish(next);
    ASSERT_GT(peak(slice(sound, 0.1, settleSeconds)), 0.01) << "the chord sounds";

    const double patienceMs =
        std::chrono::duration<double, std::milli>(EngineLock::audioPatience).count();
    for (const auto& [what, seconds, heldMs, holders] : made) {
        SCOPED_TRACE(what);
        if (std::getenv("LUMAR_CLICK_VERBOSE"))
            fmt::print(
                "{:<24} held {:6.3f} ms by {}, click {:5.1f} dB, step {:4.2f} of the steepest "
                "before\n",
                what, heldMs, holders,
                worstClick(sound, defaultRate, seconds - readBefore, seconds + readUntil).decibels,
                steepestStep(sound, seconds - readBefore, seconds + readUntil) /
                    steepestStep(sound, seconds - readUntil, seconds - readBefore));
        if (timedBuild)
            EXPECT_LT(heldMs, patienceMs)
                << "the audio thread waited on the change, held by " << holders;
        expectNoClickInPlaying(player, sound, seconds - readBefore, seconds + readUntil, what);
    }
}

// A load or a group's reset holds the engine long, and the audio thread is kept out meanwhile: a
// change of model there waits for no fade that nothing could play.
TEST_F(UnitRebuilds, AModelChangedUnderALongHoldTakesItsEngineAtOnce) {
    chain.reverb.model = "room";
    inChain(FXId::reverb);
    const auto& reverb =
        *engine.getGroupEffects(mainFxGroup).effect<fx::ReverbWrapper>(FXId::reverb);
    LivePlayer player(*processor, {keyDown(57), keyDown(64), keyDown(69), keyDown(76)});
    player.waitUntil(settleSeconds);
    const auto holdWith = [&](const char* model) {
        const auto start = Clock::now();
        {
            const std::scoped_lock held(engine);
            chain.reverb.model = model;
            engine.getGroupEffects(mainFxGroup).syncWithPreset();
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const double unchanged = holdWith("room");
    const double changed = holdWith("hall");
    EXPECT_FALSE(reverb.isFading()) << "the new engine plays alone";
    player.finish(player.playedSeconds() + stepSeconds);
    if (timedBuild)
        EXPECT_LT(changed - unchanged, double(fx::ReverbWrapper::fadeSeconds))
            << "the hold waited for the fade";
}

// In a group that has rung out the fade plays unheard: a change of model, as the user steps through
// the models between notes, takes its engine within a block, where it waited for the fade twice
// over at the host's pace and held the editing thread for each.
TEST_F(UnitRebuilds, AModelChangedInASilentGroupWaitsForNoFade) {
    chain.reverb.model = "room";
    inChain(FXId::reverb);
    const auto& reverb =
        *engine.getGroupEffects(mainFxGroup).effect<fx::ReverbWrapper>(FXId::reverb);
    LivePlayer player(*processor, {});
    player.waitUntil(settleSeconds);
    // What a busy machine kept the changing thread waiting for a core is the machine's, and is
    // not counted; a wait for the fade sleeps, and counts.
    const auto self = currentThread();
    std::vector<double> waits;
    for (const char* model : {"hall", "nova", "arena", "space", "room", "solar"}) {
        const auto queuedBefore = waitedForACore(self);
        const auto start = Clock::now();
        store([&] { chain.reverb.model = model; });
        update(FXId::reverb);
        const auto queued = waitedForACore(self) - queuedBefore;
        waits.push_back(std::chrono::duration<double>(Clock::now() - start - queued).count());
        EXPECT_FALSE(reverb.isFading()) << model << ": the new engine plays alone";
    }
    player.finish(player.playedSeconds() + stepSeconds);
    std::ranges::sort(waits);
    fmt::print("model changes in a silent group took {:.1f} to {:.1f} ms\n", waits.front() * 1000,
               waits.back() * 1000);
    constexpr double blockSeconds = double(processorBlockSize) / defaultRate;
    if (timedBuild)
        EXPECT_LT(waits[waits.size() / 2], double(fx::ReverbWrapper::fadeSeconds) + blockSeconds)
            << "a change waited for a fade that nothing heard";
}

} // namespace
} // namespace Kivo::test
