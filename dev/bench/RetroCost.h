/// Times the retro page on the benchmark's main (message) thread: its first showing, which
/// decodes its pictures and makes their copies for the screen, one 60 Hz tick idle and with both
/// meters moving, its full refresh, and a switch from the librarian to it and back. The editor
/// sits on a processor that plays a held chord meanwhile.
#pragma once

namespace Kivo::bench {

struct RetroCost {
    double firstShowMs = 0.0;  ///< the first picture of the page, at a scale of 1
    double idleTickUs = 0.0;   ///< processor time of one tick with nothing changing
    double movingTickUs = 0.0; ///< processor time of one tick while the meters move
    double updateAllUs = 0.0;  ///< the full refresh that a load or a page switch runs
    double switchMs = 0.0;     ///< page 0 to page 6 and back
};

RetroCost measureRetro(int repeats);

} // namespace Kivo::bench
