/// Decides, once for each tick of the front panel, whether the live displays may rest: the engine
/// reports that nothing they show can move, nothing has stirred it since, and for a while nobody
/// has touched the editor. Until then every tick steps them, so that meters and pictures fall to
/// their floor and read-outs show their last values before they stop. For the message thread.
#pragma once

#include "engine/RestReport.h"
#include "ui/widgets/visuals/PictureFall.h"

#include <algorithm>

#include <functional>
#include <optional>

class EditorRest {
public:
    /// The ticks that the displays keep stepping after the last sign of life (2 s at 60 Hz): the
    /// slowest meter falls to its floor within them.
    static constexpr int settleTicks = 120;
    /// The same once a sound has played: the effect pictures, whose levels fall more slowly than
    /// the meters and whose sparks outlive it, stand within them (7.5 s at 60 Hz), each drawn once
    /// a tick. A picture that was hidden while it sounded holds its level and falls only once it
    /// is shown again, which stirs the rest, so this holds for every rest after the first sound.
    static constexpr int settleAfterSoundTicks =
        std::max(settleTicks, Kivo::visuals::drawingsToStand);
    /// The ticks without a new block after which the engine counts as silent, since nothing sounds
    /// without blocks; longer than the longest block a host plays (a quarter of a second).
    static constexpr int stalledTicks = 15;

    /// Something that a display may follow: a pointer or key event, a page shown, a refresh.
    void stir() {
        touched = true;
        quietTicks = 0;
        if (onStir)
            onStir();
    }
    /// Called by each stir, so that an owner whose clock has stopped at rest can start it again.
    std::function<void()> onStir;
    /// One tick. `busy`: a task or a drag is under way. True while the displays may rest.
    bool tick(const Kivo::RestReport& report, bool busy);
    bool isResting() const { return quietTicks >= ticksToSettle(); }

private:
    int ticksToSettle() const { return soundHeard ? settleAfterSoundTicks : settleTicks; }

    bool touched = false;    ///< since the last tick
    bool soundHeard = false; ///< since the editor was opened
    int quietTicks = 0;
    int ticksWithoutBlock = 0;
    std::optional<Kivo::RestReport> last;
};
