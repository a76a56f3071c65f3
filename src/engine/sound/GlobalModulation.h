/// The modulation that belongs to the whole preset: its matrix, its four LFOs, vibrato and pitch
/// bend. Audio thread, and holders of the engine lock; displays may read outputs at any time.
#pragma once

#include "dsp/modulators/LFO.h"
#include "engine/sound/FXGroups.h"
#include "engine/sound/SoundContext.h"

#include <atomic>

namespace Kivo {

class GlobalModulation {
public:
    /// The one voice on which the LFOs here run.
    static constexpr int lfoVoice = 0;

    GlobalModulation(SoundContext& context, const FXGroups& groups);

    /// Begins a new generation of the modulation table and writes the matrix into it. The rows are
    /// read straight from the image; one that stops playing takes its value away.
    void processGlobalModMatrix();
    /// Moves the pitch bend, the vibrato and the LFOs on by one tick.
    void tick();

    /// Vibrato and bend, in semitones.
    float pitchOffset() const { return vibrato + bend; }
    void snapPitchBend() { bend = bendTarget(); }
    void clearPitchBend() { bend = 0.0f; }

    void updatePresetLfos();
    /// At the first key of a phrase.
    void retriggerLfos();

    const CModSource_LFO& lfo(int index) const { return lfos[size_t(index)]; }
    /// What a row of the matrix last contributed.
    float getRouteOutput(int row) const { return routes[size_t(row)].output; }
    /// False while the matrix is being written, when a value may hold only some of its routes.
    /// Displays read the table only while this holds.
    bool isSettled() const { return settled.load(std::memory_order_acquire); }
    /// Whether the last pass changed what a row adds, or a row follows an LFO: a follower or a
    /// controller at work, or an LFO's clock.
    bool moved() const { return routesMoved; }
    /// Whether the last tick moved nothing but clocks that the engine can rest through and catch
    /// up at once: the bend has reached the wheel, and the LFOs keep time in closed form.
    bool restsWholly() const;
    /// After the engine rested through ticks: brings the LFOs and the vibrato to where its last
    /// tick would have left them.
    void catchUpRest();

private:
    struct Route {
        int destination = noDest; ///< the one that it last wrote
        Relaxed<float> output;
    };

    /// Which of the preset LFOs plays the row, if one does.
    static std::optional<int> lfoOf(const MODMATRIX_SLOT& row);
    std::optional<float> readSource(const MODMATRIX_SLOT& row) const;
    std::optional<float> readController(int source) const;
    float readLfo(int index, bool bipolar) const;
    float bendTarget() const;
    float vibratoAmount() const;
    void tickPitchBend();
    void tickVibrato();
    /// The vibrato, in semitones, from its LFO as it stands.
    float vibratoFromLfo() const;
    void tickLfo(int index);

    SoundContext& context;
    const FXGroups& groups;
    std::array<Route, OS_PRESET::numModSlots> routes;
    std::array<CModSource_LFO, OS_PRESET::numLfos> lfos;
    CModSource_LFO vibratoLfo;
    float bend = 0.0f, vibrato = 0.0f; ///< semitones
    std::atomic<bool> settled = true;
    Relaxed<bool> routesMoved = false;
};

} // namespace Kivo
