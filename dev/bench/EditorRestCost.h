/// What a user's system monitor shows of an instance whose editor is open: the processor time of
/// the whole process, every thread, while the editor is shown on a display, on each page at 100 %
/// and 200 %, first at rest (the host plays silence, the pointer is elsewhere) and then with one
/// note held, which is the cost of the live displays. Needs a display; without one it measures
/// nothing.
#pragma once

#include "EditorCost.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <string>

namespace Kivo::hosting {
class ChildProgram;
}

namespace Kivo::bench {

inline constexpr std::array<float, 2> restScales{1.0f, 2.0f};

/// The key that the rows with a note held hold.
inline constexpr int restHeldKey = 60;
/// How long after a page is shown its rows begin: long enough for its displays to settle and rest.
inline double restSettleSeconds(double rowSeconds) {
    constexpr double settle = 3.0, quickSettle = 0.5;
    return rowSeconds < 1.0 ? quickSettle : settle;
}

/// How many times each row is measured, one stretch of the row's length after the other in the
/// same run of the program, so that the rows show how far one reading can be trusted.
inline constexpr int restReadings = 2;
/// A row's shares of one core, one a reading.
using RestReadings = std::array<double, restReadings>;

/// What a program's threads took over a reading, read from outside as a system monitor reads them:
/// the thread that woke most (the audio thread, or a host's block thread, which wakes once a
/// block), the message thread, and all the others together.
struct ThreadShares {
    double busiest = 0.0, message = 0.0, others = 0.0;                ///< shares of one core
    double busiestWakes = 0.0, messageWakes = 0.0, othersWakes = 0.0; ///< a second
};

/// A row's readings of a program, with its threads over the first of them.
struct ProgramReadings {
    RestReadings shares{};
    ThreadShares threads;
};

/// Reads the program's share of one core over `seconds`, `restReadings` times one after the
/// other, and what each of its threads took over the first reading.
ProgramReadings readProgram(const hosting::ChildProgram& program, double seconds);

struct EditorRestCost {
    bool shown = false; ///< there was a display to show the editor on
    /// What the program played through, where it chose that itself.
    std::string playsThrough;
    /// By scale: the display could not hold the window whole with the pointer beside it, so that
    /// scale was not measured.
    std::array<bool, restScales.size()> displayTooSmall{};
    /// Shares of one core, by scale and page id.
    std::array<std::array<RestReadings, editorPages>, restScales.size()> atRest{}, noteHeld{};
    /// The threads of the program at rest, by scale and page id.
    std::array<std::array<ThreadShares, editorPages>, restScales.size()> atRestThreads{};
    /// Of the host alone, by scale and page: its window empty at the editor's size, the instance
    /// playing silence, measured just before that page's editor. Only measured in the host.
    std::array<std::array<RestReadings, editorPages>, restScales.size()> emptyWindow{};
    /// The host's threads with its window empty, over the first reading of each.
    std::array<std::array<ThreadShares, editorPages>, restScales.size()> emptyWindowThreads{};
};

/// Of the bundle's editor in `lumar-host show`, which loads it as a DAW does, measured from
/// outside that process. Nothing without a display or without the host program.
EditorRestCost measureHostedEditorRest(const juce::File& bundle, double seconds);

/// Of the standalone program, which the benchmark starts in its empty home with the page and the
/// scale in the state that the program keeps between runs, through a sound server of its own
/// where it can start one, measured from outside that process. The note is held with the pointer
/// on the keyboard strip, which shows for it; a page without the strip holds none (NaN). Nothing
/// without a display, without the program or without the display's test extension.
EditorRestCost measureStandaloneEditorRest(double seconds);

/// The pointer rests on another program's window, away from the editor's: over the editor it
/// would keep the tooltip window and the hover checks awake.
void restPointerOutside();
/// Whether the display shows a window of this size at its top left whole, with the place where
/// the pointer rests outside it. A smaller display would measure a window cut or fitted to it.
bool displayHolds(juce::Rectangle<int> window);

/// The floor beneath them: the whole process while it shows empty windows of the framework of
/// the editor's size, in which nothing is drawn.
std::optional<double> measureBareWindow(double seconds, int windows);
/// How often a second the threads of the process wake while it shows one such window.
std::optional<double> countWindowWakes(double seconds);
/// The same window beside an instance without an editor that plays silence in real time, as the
/// rows of the editor shown do: the floor beneath them, all but the editor's own cost.
std::optional<double> measureBareWindowBesideSilence(double seconds);

/// What a host's audio thread costs between blocks of silence, played in real time as the rows of
/// the editor shown play them: shares of one core of that thread alone.
struct BlockThreadCost {
    double sleepingOnly = 0.0;   ///< it only sleeps until the next block: the system's own cost
    double playingSilence = 0.0; ///< it plays an instance's silence, the init sound, no editor
    /// The same once a chord has sounded and rung out, which leaves the main group awake.
    double silenceAfterNotes = 0.0;
};
BlockThreadCost measureBlockThread(double seconds);

} // namespace Kivo::bench
