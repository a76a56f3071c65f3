// lumar-bench: measures the built bundle as an audio thread sees it and prints one table.

#include "ArpCost.h"
#include "BenchSounds.h"
#include "ContentToolCost.h"
#include "ControlCost.h"
#include "DisplayCost.h"
#include "EditorCost.h"
#include "EditorRestCost.h"
#include "EffectPanelCost.h"
#include "ImportCost.h"
#include "LibrarianCost.h"
#include "Measure.h"
#include "ModulationCost.h"
#include "ModulatorCost.h"
#include "RealTimePlay.h"
#include "RetroCost.h"
#include "SampleEditorCost.h"
#include "SampleSetCost.h"
#include "SineBank.h"
#include "ViewerCost.h"
#include "VisualizerCost.h"
#include "Yardsticks.h"
#include "hosting/Performance.h"
#include "hosting/ProgramMain.h"
#include "hosting/TemporaryHome.h"
#include "samples/bank/BankReader.h"
#include "samples/bank/BankWriter.h"
#include "ui/editor/PageIds.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace {

using namespace Kivo;
using namespace Kivo::bench;

// This text is only printed. parseOptions decides which words are accepted, so an option added,
// renamed or removed there has to be changed here as well.
constexpr auto usage = R"(Usage: lumar-bench [--quick] [--rest | --rest-standalone | --rest-host]
                   [--silence] [--plugin P]

Plays the plug-in at 44.1 kHz in blocks of 512 and prints the processor time of the audio thread.

  --quick      a fraction of a second for each row, to show that the benchmark runs
  --rest       only the rows of the whole process with the editor shown, of the standalone program
               and in lumar-host, and of what lies beneath them, at rest and with a note held
  --rest-standalone, --rest-host
               only the first half of those rows, the standalone program's and what lies beneath
               it, or only the second, lumar-host's: two runs on cores of their own, each with a
               display of its own, take half the time of one
  --silence    only the rows of the thread that plays blocks of silence in real time and of one
               silent block, without an editor
  --plugin P   a VST3 bundle or VST2 library (default: Lumar.vst3 beside this program)
)";

// What the command line chose, with the defaults for a run without arguments. The functions at the
// end turn the one quick flag into the lengths and repeats of the rows, so that a row never has to
// ask for the flag unless it needs a count of its own, as the import and content tool rows do.
struct Options {
    // The path also locates the content: the library folder and the example presets are looked up
    // beside the plug-in, so another plug-in given on the command line brings its own library with
    // it.
    juce::File plugin = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                            .getSiblingFile("Lumar.vst3");
    bool quick = false;
    /// Which of the rows of the editor at rest are measured.
    enum class RestRows { none, all, standalone, host } rest = RestRows::none;
    // Looked at only when no rest rows were asked for: run() tests rest first and returns, so with
    // both options given the rest rows are printed and this one has no effect of its own.
    bool silenceOnly = false;

    double rowSeconds() const { return quick ? 0.2 : 10.0; }
    double moduleSeconds() const { return quick ? 0.1 : 3.0; }
    double realTimeSeconds() const { return quick ? 1.0 : 30.0; }
    // Callers divide their sums by this count, so it must stay at least 1.
    int repeats() const { return quick ? 2 : 20; }
};

// Takes a share where 1.0 is one whole core, not a percentage: 0.0123 becomes "1.230 %". Three
// decimals keep small rows, such as the idle one, readable.
std::string percent(double share) {
    return fmt::format("{:.3f} %", share * 100.0);
}

// Prints Markdown table rows as they are measured and keeps nothing. A cell that contains a
// vertical bar would split into two, so texts given to it must be free of them.
class Table {
public:
    // The two limits are plain text that nobody compares with the measurement; left empty, they
    // print as blank cells. Where a row holds several figures, the limits are listed in the same
    // order, parted by semicolons.
    void row(std::string_view work, std::string measured, std::string_view mustReach = {},
             std::string_view aim = {}) {
        fmt::print("| {} | {} | {} | {} |\n", work, measured, mustReach, aim);
        // A full run takes long, and output to a pipe or file is buffered; flushing after each row
        // shows it at once and keeps the finished rows if a later measurement ends the program.
        std::fflush(stdout);
    }
};

// Runs the measurements one after the other and turns each result into rows. It keeps no results
// between rows apart from local yardsticks in run(), so the row functions can be called alone, as
// the rest and silence options do.
class Bench {
public:
    explicit Bench(const Options& options) : options(options) {}

    // An empty edit, which is the default, stands for the init sound: it is passed on as an empty
    // block instead of being turned into a chunk.
    std::unique_ptr<hosting::HostedPlugin> load(const Edit& edit = {}) const {
        return edit ? load(chunkOf(edit)) : load(juce::MemoryBlock());
    }

    /// An empty chunk leaves the init sound.
    std::unique_ptr<hosting::HostedPlugin> load(const juce::MemoryBlock& chunk) const {
        // The sound is set before prepare, so that the plug-in is prepared with the sound it will
        // play. The caller owns the instance, and it must live as long as the measurement that
        // uses it.
        auto plugin = std::make_unique<hosting::HostedPlugin>(options.plugin);
        if (!chunk.isEmpty())
            plugin->setChunk(chunk);
        plugin->prepare(benchRate, benchBlockSize);
        // Samples arrive from a worker; give it time before anything is timed.
        constexpr int loadMilliseconds = 300;
        // The init sound skips the pause. furtherInstance relies on that: it times load() by the
        // wall clock, and a pause here would add 300 ms to each instance it creates.
        juce::Thread::sleep(chunk.isEmpty() ? 0 : loadMilliseconds);
        return plugin;
    }

    // Loads an instance of its own for each call and drops it afterwards, so that no voices or
    // tails carry over from one row to the next. With 0 notes it measures the idle sound; without
    // a length it plays for rowSeconds.
    Load held(const Edit& edit, int notes, std::optional<double> seconds = {}) const {
        const auto plugin = load(edit);
        return measureHeldNotes(*plugin, chordOf(notes), seconds.value_or(options.rowSeconds()));
    }

    // Prints the table head and then either the one group of rows that was asked for or the whole
    // table. The table's order is the order of measuring, as each row is printed as soon as its
    // figure is there.
    void run() {
        fmt::print("| Work | Measured | Must reach | Aim |\n|---|---|---|---|\n");
        if (options.rest != Options::RestRows::none) {
            editorRestRows(options.rest);
            return;
        }
        if (options.silenceOnly) {
            silenceRows();
            return;
        }
        // The yardsticks come first because limits of later rows are derived from them. Either may
        // be empty when its program is not installed; the rows then say so and give their limits
        // as a factor in words.
        const auto zyn = zynAddSubFxShare(options.rowSeconds());
        const auto fluid = fluidSynthShareEachVoice(options.rowSeconds(), manyVoices);
        table.row("ZynAddSubFX default sound, 32 notes (yardstick)",
                  zyn ? percent(*zyn) : "not installed");
        table.row("FluidSynth, effects off, per voice (yardstick)",
                  fluid ? percent(*fluid) : "not installed");

        // With a yardstick of 4 %, the row must reach 8.000 % and aims at 4.000 %. Both figures
        // come from this machine, so the limit moves with its speed.
        const auto init32 = held({}, 32);
        table.row("init sound, 32 held notes", percent(init32.meanShare),
                  zyn ? percent(2 * *zyn) : "2 x ZynAddSubFX", zyn ? percent(*zyn) : "1 x");

        // The voice limit is raised by mostVoices, applied after the sample sound. The whole share
        // is then divided by the 100 notes: 30 % for the chord is 0.300 % a voice, which is what
        // FluidSynth's figure per voice is compared with.
        const auto sample = held(combine(loopedSampleWithFilter(), mostVoices()), manyVoices);
        table.row("looped sample with filter, per voice, 100 voices",
                  silentOr(sample, sample.meanShare / manyVoices),
                  fluid ? percent(3 * *fluid) : "3 x FluidSynth",
                  fluid ? percent(1.5 * *fluid) : "1.5 x");

        table.row("idle, init sound", percent(held({}, 0).meanShare), "0.5 %", "0.1 %");

        // Shows how the cost grows with the voices. A cost in strict proportion gives 4 x, as 100
        // is four times 25: shares of 20 % and 5 % print "4.00 x". A fixed part that does not
        // depend on the voices pulls the ratio below 4.
        const auto many = held(mostVoices(), manyVoices);
        const auto few = held(mostVoices(), manyVoices / 4);
        table.row("100 voices against 25", fmt::format("{:.2f} x", many.meanShare / few.meanShare),
                  "4.4 x", "4 x");

        heaviestPreset();

        furtherInstance();
        dialRow();
        librarianRows();
        modulationRow();
        editorRows();
        editorRestRows(Options::RestRows::all);
        retroRows();
        arpeggiatorRows();
        modulatorRows();
        effectPanelRow();
        visualizerRows();
        displayRows();
        viewerRows();
        sampleEditorRows();
        sampleSetRows();
        stateRows();
        bankDecoding();
        importRows();
        contentToolRows();

        const auto realTime = playUnderCommits(options.realTimeSeconds(), commitsPerSecond);
        table.row(fmt::format("blocks dropped in {:.0f} s of real-time play under 60 commits a "
                              "second",
                              options.realTimeSeconds()),
                  fmt::format("{} of {} ({} late, {} commits)", realTime.dropped, realTime.blocks,
                              realTime.lateBlocks, realTime.commits),
                  "0", "0");

        // Each sound gets a fresh instance and a shorter time than the main rows. Inside the loop
        // the name load means the measurement, not the member function, which held() has already
        // called by then.
        for (const auto& group : {generatorSounds(), filterSounds(), effectSounds()})
            for (const auto& sound : group) {
                const auto load = held(sound.edit, moduleNotes, options.moduleSeconds());
                table.row(fmt::format("{}, {} notes", sound.name, moduleNotes),
                          silentOr(load, load.meanShare));
            }
    }

private:
    // A multiple of 4, since the scaling row plays a quarter of it and its limits are written for
    // a ratio of exactly 4.
    static constexpr int manyVoices = 100;
    static constexpr int moduleNotes = 8;
    // The title of the real-time row spells out "60 commits a second", so the two have to be
    // changed together.
    static constexpr int commitsPerSecond = 60;

    // Applies two edits to one image in order, so the second sees what the first wrote and wins
    // where both set the same field. Both are copied into the result, which may outlive the
    // arguments. Neither may be empty, since calling an empty std::function throws.
    static Edit combine(Edit first, Edit second) {
        return [first, second](OS_PRESET& image) {
            first(image);
            second(image);
        };
    }

    // A sound that produced nothing would show up as remarkably cheap. A peak of 0 therefore marks
    // the row, so that its share is not taken for the cost of a sound that plays.
    static std::string silentOr(const Load& load, double share) {
        return load.peak > 0.0 ? percent(share) : percent(share) + " (silent)";
    }

    /// Every example preset is played briefly; the one that costs most is then timed in full.
    void heaviestPreset() {
        // The folder is read without its subfolders and may be empty. In that case the search and
        // the full timing are both skipped, and the row still appears, saying "none built" and
        // "not measured".
        const auto folder = options.plugin.getSiblingFile("library/Presets/L5 Factory Presets");
        const auto files = folder.findChildFiles(juce::File::findFiles, false, "*.fxp");
        juce::File heaviest;
        // Starts below any possible share, so that the first preset is taken even when it costs 0
        // and heaviest names a real file whenever there is one.
        double highest = -1.0;
        for (const auto& file : files) {
            const auto plugin = load(hosting::readPresetChunk(file));
            // From here to the end of the loop body, load is this result and hides the member
            // function, which is why the instance is made on the line before.
            const auto load = measureHeldNotes(*plugin, chordOf(moduleNotes), screenSeconds());
            if (load.meanShare > highest) {
                highest = load.meanShare;
                heaviest = file;
            }
        }
        const auto name = heaviest.getFileNameWithoutExtension().toStdString();
        const auto work = fmt::format("heaviest example preset ({}), {} notes: mean and slowest "
                                      "block",
                                      files.isEmpty() ? "none built" : name, moduleNotes);
        std::string measured = "not measured";
        if (!files.isEmpty()) {
            // The winner is loaded again into a new instance, so that the full timing does not
            // begin with the notes and tails left by the brief one.
            const auto plugin = load(hosting::readPresetChunk(heaviest));
            const auto heavy =
                measureHeldNotes(*plugin, chordOf(moduleNotes), options.rowSeconds());
            measured = fmt::format("{}; {}", percent(heavy.meanShare), percent(heavy.slowestShare));
        }
        table.row(work, measured, "25 %; 50 %", "10 %; 25 %");
    }

    // A third of a module row for each preset: 1 s in a full run, about 0.03 s in a quick one. It
    // only has to find the heaviest preset; the printed figures come from the longer timing.
    double screenSeconds() const { return options.moduleSeconds() / 3; }

    void furtherInstance() {
        // All stay alive, so that none of them reuses the memory of one that went before.
        std::vector<std::unique_ptr<hosting::HostedPlugin>> instances;
        // The first instance is created before anything is measured. What is set up once for the
        // process, such as loading the library, falls to it and not to the further instances.
        instances.push_back(load());
        double created = 0.0;
        // Read after the first instance and before the loop, so that the difference covers just
        // the instances the loop adds.
        const double memoryBefore = residentBytes();
        for (int i = 0; i < options.repeats(); ++i) {
            // Wall time and not processor time: whoever adds an instance waits for all of its
            // creation, including what is done while this thread sleeps.
            const double start = wallSeconds();
            instances.push_back(load());
            created += wallSeconds() - start;
        }
        // The whole growth is divided by the number of instances below: 20 instances that add 500
        // MB give 25.0 MB each. The vector still holds them here, which the reading depends on.
        const double memory = residentBytes() - memoryBefore;
        constexpr double megabyte = 1024.0 * 1024.0;
        table.row("a further instance: time to create, resident memory",
                  fmt::format("{:.1f} ms, {:.1f} MB", created / options.repeats() * 1e3,
                              memory / options.repeats() / megabyte),
                  "100 ms, 60 MB", "30 ms, 25 MB");
    }

    void dialRow() {
        // The count is given to the measurement and to the title alike, so that the row names what
        // was built.
        constexpr int dials = 3000;
        const auto cost = measureDials(dials, options.repeats());
        table.row(fmt::format("{} dials: built; built and bound to fields", dials),
                  fmt::format("{:.1f} ms; {:.1f} ms", cost.builtMs, cost.builtAndBoundMs), "300 ms",
                  "");
    }

    void librarianRows() {
        // With 100 folders in the made-up catalogue this puts 300 presets into each. The title
        // prints the count that comes back with the result.
        constexpr int presets = 30000;
        const auto cost =
            measureLibrarian(presets, options.repeats(), options.plugin.getSiblingFile("library"));
        table.row(fmt::format("librarian over {} presets: a keystroke's filter pass; every "
                              "preset listed",
                              cost.presets),
                  fmt::format("{:.2f} ms; {:.2f} ms", cost.keystrokeMs, cost.unfilteredMs), "16 ms",
                  "5 ms");
        // Joins the columns into one cell, as in "Preset Name 12.3 ms, Type 8.1 ms". The separator
        // is put before each entry but the first, which is known by the text still being empty.
        std::string sorts;
        for (const auto& [column, ms] : cost.sortMs)
            sorts +=
                fmt::format("{}{} {:.1f} ms", sorts.empty() ? "" : ", ", column.toStdString(), ms);
        table.row(fmt::format("librarian over {} presets: sorting by each column", cost.presets),
                  sorts);
        table.row(fmt::format("librarian page over the example library ({} presets): built, laid "
                              "out and painted once",
                              cost.examplePresets),
                  fmt::format("{:.1f} ms", cost.pageMs));

        // 40 packs of 500 samples make 20000. The title shows the number the browser listed, so a
        // figure other than 20000 there tells that the library was not listed whole.
        const auto browser = measureSampleBrowser(40, 500, options.repeats());
        table.row(fmt::format("sample browser over {} samples: opened with every sample listed; "
                              "a keystroke in its search field",
                              browser.samples),
                  fmt::format("{:.1f} ms; {:.2f} ms", browser.openMs, browser.keystrokeMs));
    }

    void modulationRow() {
        constexpr int dials = 3000;
        const auto cost = measureModulationTargets(dials, options.repeats());
        table.row(fmt::format("modulation rings of {} registered dials: all shown afresh; one "
                              "tick of live values (processor time)",
                              dials),
                  fmt::format("{:.1f} ms; {:.0f} us", cost.updateTargetsMs, cost.liveValuesUs),
                  "50 ms; 1000 us", "10 ms; 200 us");
    }

    void effectPanelRow() {
        // One measurement fills three rows here. The panel count in the first title comes from the
        // result, since units for which no panel can be created are not counted.
        const auto cost = measureEffectPanels(options.repeats());
        table.row(fmt::format("effect panels of one group ({} units): built, laid out and painted "
                              "once",
                              cost.panels),
                  fmt::format("{:.1f} ms", cost.buildMs), "100 ms", "30 ms");
        table.row("insert panel: built on its type; shown a second type",
                  fmt::format("{:.2f} ms; {:.2f} ms", cost.insertBuildMs, cost.typeChangeMs),
                  "30 ms; 30 ms", "5 ms; 5 ms");
        table.row("effect panels: one display tick of the whole chain; of the analyzer's page "
                  "(us of processor time)",
                  fmt::format("{:.0f} us; {:.0f} us", cost.chainTickUs, cost.analyzerTickUs),
                  "2000 us; 1000 us", "300 us; 200 us");
    }

    void visualizerRows() {
        const auto cost = measureVisualizers(options.repeats());
        table.row("equaliser band's picture at the inspector's size: curve rebuilt; painted once "
                  "(us of processor time)",
                  fmt::format("{:.0f} us; {:.0f} us", cost.eqRebuildUs, cost.eqPaintUs),
                  "1000 us; 1000 us", "200 us; 200 us");
        table.row("band boost's picture: its response measured afresh (us of processor time)",
                  fmt::format("{:.0f} us", cost.boostResponseUs), "2000 us", "500 us");
        // The single pictures are listed in the title, and only the slowest stands in the measured
        // column. The limits thus hold for each of them: when the slowest keeps within 1000 us,
        // the others do too.
        std::string paints;
        double slowest = 0.0;
        for (const auto& paint : cost.paints) {
            paints +=
                fmt::format("{}{} {:.0f}", paints.empty() ? "" : "; ", paint.picture, paint.us);
            slowest = std::max(slowest, paint.us);
        }
        table.row("each other effect picture at the inspector's size, painted once, playing "
                  "(us of processor time): " +
                      paints,
                  fmt::format("slowest {:.0f} us", slowest), "1000 us", "200 us");
    }

    void displayRows() {
        const auto cost = measureDisplays(options.repeats());
        table.row("overview card beside the librarian, 16 layers sounding: its strips placed and "
                  "re-read; both modifier cards' readouts re-read (us of processor time)",
                  fmt::format("{:.1f} us; {:.1f} us", cost.overviewLayersStepUs,
                              cost.overviewModifiersStepUs),
                  "500 us; 1000 us", "100 us; 300 us");
        table.row("overview card, 16 layers sounding: one meter step of its strips (us of "
                  "processor time)",
                  fmt::format("{:.1f} us", cost.overviewMetersStepUs), "500 us", "100 us");
        table.row("curve editor of 64 points: points given and rendered; painted (us)",
                  fmt::format("{:.0f} us; {:.0f} us", cost.curvePointsUs, cost.curvePaintUs),
                  "2000 us; 2000 us", "500 us; 500 us");
        table.row("impulse waveform: a 3 s stereo impulse taken; painted (ms; us)",
                  fmt::format("{:.2f} ms; {:.0f} us", cost.waveformDataMs, cost.waveformPaintUs),
                  "20 ms; 1000 us", "5 ms; 200 us");
    }

    // The pairs mix units, with milliseconds for what happens once at a click and microseconds for
    // what recurs 60 times a second. The arguments, the title and the limits have to keep the same
    // order.
    void arpeggiatorRows() {
        const auto cost = measureArpeggiatorPage(options.repeats());
        table.row("arpeggiator page: switch to it; one 60 Hz step of the play positions with 16 "
                  "layers arpeggiating (us of processor time)",
                  fmt::format("{:.2f} ms; {:.1f} us", cost.switchMs, cost.positionStepUs),
                  "50 ms; 500 us", "16 ms; 100 us");
        table.row("arpeggiator page: painting the view of a grid of 256 steps at 200 %; loading a "
                  "\".lap\" "
                  "file",
                  fmt::format("{:.1f} ms; {:.1f} ms", cost.gridPaintMs, cost.presetLoadMs),
                  "50 ms; 50 ms", "16 ms; 16 ms");
        table.row("arpeggiator page: storing a sequence of 1024 notes (us of processor time); "
                  "painting the view of a sequencer grid of 1024 notes at 200 %: after every "
                  "note changed; nothing changed; scrolled by 10 pixels",
                  fmt::format("{:.0f} us; {:.1f} ms; {:.1f} ms; {:.1f} ms", cost.storeNotesUs,
                              cost.seqFreshPaintMs, cost.seqPaintMs, cost.seqScrollPaintMs),
                  "2000 us; 50 ms; 50 ms; 50 ms", "500 us; 16 ms; 16 ms; 16 ms");
        table.row("arpeggiator page: what one 60 Hz playhead step draws again of that sequencer "
                  "grid at 200 %",
                  fmt::format("{:.2f} ms", cost.seqPlayStepMs), "8 ms", "2 ms");
    }

    void modulatorRows() {
        const auto cost = measureModulatorDisplays(options.repeats());
        table.row("layer modulators: one LFO picture rebuilt; a 128-point envelope's path; one "
                  "60 Hz step of their live values with 16 layers sounding (processor time)",
                  fmt::format("{:.0f} us; {:.0f} us; {:.0f} us", cost.lfoPictureUs,
                              cost.envelopePathUs, cost.liveStepUs),
                  "2000 us; 4000 us; 500 us", "300 us; 1000 us; 100 us");
        table.row("layer modulators: one move of an LFO's dot drawn again, at 100 %; at 200 % "
                  "(processor time)",
                  fmt::format("{:.1f} us; {:.1f} us", cost.lfoDotUs, cost.lfoDotAt200Us));
    }

    void sampleSetRows() {
        const auto cost = measureSampleSetPage(options.repeats());
        table.row("sample editor: first opening over the layers page, laid out and painted",
                  fmt::format("{:.1f} ms", cost.firstOpeningMs), "100 ms", "30 ms");
        table.row("sample editor: its list rebuilt over 200 sets",
                  fmt::format("{:.2f} ms", cost.treeRebuildMs), "16 ms", "5 ms");
        // The next row repeats the edit with an editor that was never opened. It has no limits and
        // serves as the base: the difference between the two is what the open editor adds to an
        // edit.
        table.row("sample editor: one zone edit announced, editor open",
                  fmt::format("{:.1f} us", cost.editOpenUs), "100 us", "20 us");
        table.row("sample editor: the same edit, editor never opened",
                  fmt::format("{:.1f} us", cost.editClosedUs));
    }

    // These rows carry no limits; they are there to be compared from one run to another.
    void viewerRows() {
        const auto cost = measureViewers(options.repeats());
        table.row("oscillator views: a wavetable stack of 128 frames, drawn",
                  fmt::format("{:.1f} ms", cost.wavetableStackMs));
        table.row("oscillator views: a minute of stereo sample, shaped for the view",
                  fmt::format("{:.1f} ms", cost.minuteSampleMs));
        table.row("oscillator views: 16 virtual-analog views redrawn under a held chord",
                  fmt::format("{:.1f} ms", cost.sixteenViewsMs));
        table.row("FM section: built, laid out and painted once",
                  fmt::format("{:.1f} ms", cost.fmSectionMs));
    }

    void sampleEditorRows() {
        const auto cost = measureSampleEditor(options.repeats());
        table.row("sample editor: one view change of a five-minute stereo file, redrawn",
                  fmt::format("{:.1f} ms", cost.viewChangeMs), "40 ms", "16 ms");
        table.row("sample editor: one 60 Hz playback update under a held chord",
                  fmt::format("{:.1f} us", cost.playbackUpdateUs), "200 us", "50 us");
    }

    void retroRows() {
        const auto cost = measureRetro(options.repeats());
        table.row("retro page: first showing, its pictures decoded and fitted",
                  fmt::format("{:.1f} ms", cost.firstShowMs), "300 ms", "100 ms");
        table.row("retro page: one 60 Hz tick idle; with both meters moving (us of processor time)",
                  fmt::format("{:.1f} us; {:.1f} us", cost.idleTickUs, cost.movingTickUs),
                  "500 us; 1000 us", "50 us; 200 us");
        table.row("retro page: full refresh of the panel, its browser apart",
                  fmt::format("{:.1f} us", cost.updateAllUs), "2000 us", "200 us");
        table.row("retro page: from the librarian to it and back",
                  fmt::format("{:.2f} ms", cost.switchMs), "100 ms", "32 ms");
        // The browser is measured apart from the panel, over its own catalogue of 30000 made-up
        // presets, and has rows of its own limits; the refresh row above says that it leaves the
        // browser out.
        const auto browser = measureRetroBrowser(30000, options.repeats());
        table.row(fmt::format("retro browser over {} presets: its whole refresh; one folder chosen",
                              browser.presets),
                  fmt::format("{:.2f} ms; {:.2f} ms", browser.refreshMs, browser.folderClickMs),
                  "50 ms; 16 ms", "16 ms; 5 ms");
    }

    /// A sound's silence once a chord has rung out, with and without the shortcuts of rest.
    void silentBlockRows() {
        // The presets are named one by one, and the empty name stands for the init sound. A named
        // preset that is not in the library is passed over, so the row can hold fewer than four
        // sounds.
        const auto presets = options.plugin.getSiblingFile("library/Presets/L5 Factory Presets");
        std::string realTime, backToBack;
        for (const auto* name : {"", "TG Gated Pad", "AT Cloud Shimmer", "PD Layered Dream"}) {
            const auto file = presets.getChildFile(juce::String(name) + ".fxp");
            // The empty name leads to the file ".fxp". Its absence is not tested, because the init
            // sound needs no file.
            if (*name != 0 && !file.existsAsFile())
                continue;
            // The last argument is the one thing that differs between the two measurements: false
            // has every tick do its whole work, true lets the shortcuts of rest apply. Each takes
            // a full row's time, so this row is among the slower ones.
            const auto whole = measureSilentBlock(options.rowSeconds(), file, false);
            const auto cheap = measureSilentBlock(options.rowSeconds(), file, true);
            const auto label = *name != 0 ? std::string(name) : std::string("init sound");
            // Builds "init sound 41.2; 9.8, TG Gated Pad 60.3; 12.5": for each sound the whole
            // work first and the shortcuts second, in the order the title gives. The two texts are
            // filled side by side, so that both rows list the same sounds.
            realTime += fmt::format("{}{} {:.1f}; {:.1f}", realTime.empty() ? "" : ", ", label,
                                    whole.realTimeUs, cheap.realTimeUs);
            backToBack += fmt::format("{}{} {:.1f}; {:.1f}", backToBack.empty() ? "" : ", ", label,
                                      whole.backToBackUs, cheap.backToBackUs);
        }
        table.row("a block of silence after a chord has rung out, played in real time: every "
                  "tick's whole work; with the shortcuts of rest (us of processor time)",
                  realTime);
        table.row("the same played back to back, with warm caches (us of processor time)",
                  backToBack);
    }

    /// The engine's silence in real time, without an editor: what lies beneath the rows of the
    /// editor shown.
    void silenceRows() {
        // One measurement gives three steps that build on each other: a thread that only sleeps
        // and wakes, the same thread with an instance that has not played, and then with one that
        // has. The difference between two neighbours is what that step adds.
        const auto blocks = measureBlockThread(options.rowSeconds());
        table.row(
            "a thread that sleeps between blocks of 512 frames at 44.1 kHz in real time, as a "
            "host's audio thread does, and does nothing else: that thread (share of one core)",
            percent(blocks.sleepingOnly));
        table.row(
            "the same thread playing an instance's silence, the init sound without an editor: "
            "that thread (share of one core)",
            percent(blocks.playingSilence));
        table.row(
            "the same after a chord has sounded and rung out: that thread (share of one core)",
            percent(blocks.silenceAfterNotes));
        silentBlockRows();
    }

    // Each half is left out only when the other one was asked for alone, so all passes both tests.
    // none would pass them as well; run() therefore tests for it before it calls this.
    void editorRestRows(Options::RestRows rows) {
        if (rows != Options::RestRows::host)
            standaloneRestRows();
        if (rows != Options::RestRows::standalone)
            hostedRestRows();
    }

    void standaloneRestRows() {
        // The floor for the standalone program's rows: a window of the same framework that shows
        // nothing. It may be empty, in which case its row is left out, and so is the row for a
        // second window, which needs it for the difference.
        const auto floor = measureBareWindow(options.rowSeconds(), 1);
        if (floor)
            table.row("an empty window of the editor's size, of the editor's framework: the whole "
                      "process (share of one core)",
                      percent(*floor));
        if (const auto wakes = countWindowWakes(options.rowSeconds()))
            table.row("the wake-ups of the process's threads while it shows such a window (a "
                      "second)",
                      fmt::format("{:.1f}", *wakes));
        // Two windows less one: 0.50 % for both and 0.30 % for one leave 0.200 % for the second.
        // What the process costs whatever it shows cancels out.
        if (const auto two = measureBareWindow(options.rowSeconds(), 2); two && floor)
            table.row("what a second such window adds to the process (share of one core)",
                      percent(*two - *floor));
        // This floor is a new variable for the length of the if and hides the one above, which is
        // no longer needed from here on.
        if (const auto floor = measureBareWindowBesideSilence(options.rowSeconds()))
            table.row("the same window beside an instance without an editor that plays silence in "
                      "real time: the whole process (share of one core)",
                      percent(*floor));
        silenceRows();
        const auto standalone = measureStandaloneEditorRest(options.rowSeconds());
        // The title names the audio output that the program plays through when the measurement
        // knows one, since the whole process is measured and the output's thread is part of it.
        restTable(standalone.playsThrough.empty()
                      ? std::string("standalone program shown")
                      : fmt::format("standalone program, playing through {}, shown",
                                    standalone.playsThrough),
                  standalone);
    }

    // Prints the host's own floor first, then the rows with the editor shown, and last the
    // difference between the two. Without a display only restTable has something to say, namely
    // that there was none.
    void hostedRestRows() {
        const auto hosted = measureHostedEditorRest(options.plugin, options.rowSeconds());
        if (hosted.shown)
            for (size_t scale = 0; scale < restScales.size(); ++scale) {
                const auto what = fmt::format(
                    "lumar-host's window at the editor's size at {:.0f} %, empty, the instance "
                    "playing silence, measured before each page's rows",
                    restScales[scale] * 100.0);
                table.row(fmt::format("{}: the whole process by page, two readings one after the "
                                      "other (share of one core)",
                                      what),
                          hosted.displayTooSmall[scale] ? std::string(tooSmall)
                                                        : byPage(hosted.emptyWindow[scale]));
                // Left out when the window did not fit, since the row before has already said so
                // and there are no threads to show.
                if (!hosted.displayTooSmall[scale])
                    table.row(fmt::format("{}, thread by thread over the first reading: {}", what,
                                          threadColumns),
                              threadsByPage(hosted.emptyWindowThreads[scale]));
            }
        restTable("VST3 editor shown in lumar-host", hosted);
        if (hosted.shown)
            hostedShareRows(hosted);
    }

    /// What the columns of a row thread by thread hold.
    static constexpr std::string_view threadColumns =
        "the thread that wakes most (the audio or block thread) / the message thread / the "
        "others, by current page (share of one core; wake-ups a second)";

    /// What a row of a scale whose window the display could not hold says.
    static constexpr std::string_view tooSmall = "the display is smaller than the window";

    /// Each page's readings one after the other: "librarian 0.31; 0.33 %".
    static std::string byPage(const std::array<RestReadings, editorPages>& shares) {
        std::string text;
        // The index runs over the pages for both the names and the shares, so pageNames and the
        // measured arrays must list the pages in the same order.
        for (int page = 0; page < editorPages; ++page) {
            text += fmt::format("{}{} ", page == 0 ? "" : ", ", pageNames[page]);
            const auto& readings = shares[size_t(page)];
            // A page that had nothing to measure it by, as one without the keyboard strip.
            if (std::isnan(readings.front())) {
                // Only the first reading is tested, so a page that cannot be measured has to hold
                // NaN there. It prints as "librarian -" without a percent sign, and the loop goes
                // on with the next page.
                text += "-";
                continue;
            }
            // The readings are shares of a core and are multiplied by 100 here: 0.0031 and 0.0033
            // give "0.31; 0.33", and the percent sign follows once for both.
            for (size_t reading = 0; reading < readings.size(); ++reading)
                text +=
                    fmt::format("{}{:.2f}", reading == 0 ? "" : "; ", readings[reading] * 100.0);
            text += " %";
        }
        return text;
    }

    /// What the plug-in adds to the host's process: the rows of the editor shown less the host's
    /// floor beside them, which holds the host's own window and its own clocks, as any host has.
    void hostedShareRows(const EditorRestCost& hosted) {
        for (size_t scale = 0; scale < restScales.size(); ++scale)
            for (const bool held : {false, true}) {
                // Filled for the current scale and state alone. Each reading is set against the
                // floor's reading with the same place: 0.45 % with the editor less 0.31 % with the
                // window empty gives 0.14 %. A NaN on either side stays NaN, so byPage prints its
                // dash there. Noise can make a small difference negative.
                std::array<RestReadings, editorPages> added{};
                const auto& shares = held ? hosted.noteHeld[scale] : hosted.atRest[scale];
                for (size_t page = 0; page < added.size(); ++page)
                    for (size_t reading = 0; reading < added[page].size(); ++reading)
                        added[page][reading] =
                            shares[page][reading] - hosted.emptyWindow[scale][page][reading];
                const auto work = fmt::format(
                    "VST3 editor shown in lumar-host at {:.0f} %, {}: the plug-in's share, the "
                    "whole process less lumar-host's with its window empty, by current page, "
                    "two readings one after the other (share of one core)",
                    restScales[scale] * 100.0, held ? "one note held" : "at rest");
                // The differences above are computed in this case as well, but are not printed,
                // because there was no window to measure.
                if (hosted.displayTooSmall[scale])
                    table.row(work, std::string(tooSmall));
                else if (held)
                    table.row(work, byPage(added));
                else
                    table.row(work, byPage(added), "0.5 %", "0.3 %");
            }
    }

    void restTable(std::string_view what, const EditorRestCost& cost) {
        // Without a display the table shrinks to one row that says so. The arrays of the result
        // are not read then.
        if (!cost.shown) {
            table.row(fmt::format("{}: the whole process at rest and with a note held", what),
                      "no display");
            return;
        }
        for (size_t scale = 0; scale < restScales.size(); ++scale)
            for (const bool held : {false, true}) {
                // The same title serves both states. Limits are given for the editor at rest only;
                // a held note brings the cost of playing with it, so that row has none.
                const auto& shares = held ? cost.noteHeld[scale] : cost.atRest[scale];
                const auto work = fmt::format(
                    "{} at {:.0f} %, {}: the whole process by current page, two readings one after "
                    "the other (share of one core)",
                    what, restScales[scale] * 100.0, held ? "one note held" : "at rest");
                if (cost.displayTooSmall[scale])
                    table.row(work, std::string(tooSmall));
                else if (held)
                    table.row(work, byPage(shares));
                else
                    table.row(work, byPage(shares), "0.5 %", "0.3 %");
            }
        // A loop of its own, so that the rows thread by thread come after the totals of all scales
        // and do not stand between them. A scale that did not fit was reported above and is passed
        // over without a row.
        for (size_t scale = 0; scale < restScales.size(); ++scale)
            if (!cost.displayTooSmall[scale])
                table.row(fmt::format("{} at {:.0f} %, at rest, thread by thread over the first "
                                      "reading: {}",
                                      what, restScales[scale] * 100.0, threadColumns),
                          threadsByPage(cost.atRestThreads[scale]));
    }

    /// "librarian 0.24 / 0.01 / 0.04 % (86.9 / 1.2 / 20.3)".
    static std::string threadsByPage(const std::array<ThreadShares, editorPages>& threads) {
        std::string text;
        for (int page = 0; page < editorPages; ++page) {
            // Three shares and then three rates, both in the order busiest, message, others. The
            // shares are multiplied by 100 to give percent, while the wake-ups are already counts
            // a second and are printed as they are.
            const auto& shares = threads[size_t(page)];
            text += fmt::format("{}{} {:.2f} / {:.2f} / {:.2f} % ({:.1f} / {:.1f} / {:.1f})",
                                page == 0 ? "" : ", ", pageNames[page], shares.busiest * 100.0,
                                shares.message * 100.0, shares.others * 100.0, shares.busiestWakes,
                                shares.messageWakes, shares.othersWakes);
        }
        return text;
    }

    void editorRows() {
        // One call measures the whole editor before the first of these rows is printed, so the
        // table pauses here and then shows them together.
        const auto cost = measureEditor(options.repeats());
        table.row("editor: open; close (a chord playing)",
                  fmt::format("{:.1f} ms; {:.1f} ms", cost.openMs, cost.closeMs), "500 ms; 100 ms",
                  "150 ms; 30 ms");
        table.row("editor: open on the layers page (a chord playing)",
                  fmt::format("{:.1f} ms", cost.openLayersMs), "500 ms", "150 ms");
        table.row("editor: switch to a page", fmt::format("{:.2f} ms", cost.pageSwitchMs), "50 ms",
                  "16 ms");
        std::string ticks;
        // Found in the same loop that lists the pages, and used for two things: the row of ticks
        // shows them all, while the idle row below is worked out from the highest.
        double highest = 0.0;
        for (int page = 0; page < editorPages; ++page) {
            ticks += fmt::format("{}{} {:.1f}", page == 0 ? "" : ", ", pageNames[page],
                                 cost.tickUs[size_t(page)]);
            highest = std::max(highest, cost.tickUs[size_t(page)]);
        }
        table.row("editor: one 60 Hz tick by current page (us of processor time)", ticks, "1000 us",
                  "200 us");
        // Turns the time of one tick into a load: 60 ticks a second of 1000 us each are 0.06 s in
        // a second, or "6.000 %". A limit of 1000 us a tick and one of 6 % are therefore the same
        // demand.
        table.row("editor: idle, the costliest page's ticks as a share of one core",
                  percent(highest * 60.0 / 1e6), "6 %", "1 %");
        table.row("editor: loading picture at 200 %", fmt::format("{:.1f} ms", cost.snapshotMs),
                  "100 ms", "30 ms");
        table.row("editor: an undo step after one dial move",
                  fmt::format("{:.0f} us", cost.undoStepUs), "5000 us", "1000 us");
        table.row("editor: one step of the header's meter (us of processor time)",
                  fmt::format("{:.1f} us", cost.headerStepUs), "200 us", "20 us");
        table.row("editor: one step of the footer's read-outs and light (us of processor time)",
                  fmt::format("{:.1f} us", cost.footerStepUs), "200 us", "20 us");
        table.row("editor: a source drag's cable following one mouse event",
                  fmt::format("{:.1f} us", cost.cableUs), "2000 us", "300 us");
        table.row("editor: showing the back side (its rendering)",
                  fmt::format("{:.1f} ms", cost.backSideMs), "300 ms", "100 ms");
        table.row("editor: a layer's first selection (its panel built); selecting a built one",
                  fmt::format("{:.2f} ms; {:.2f} ms", cost.layerBuildMs, cost.layerSwitchMs),
                  "100 ms; 16 ms", "30 ms; 5 ms");
        table.row("layers page, sixteen panels: one 60 Hz step (us of processor time)",
                  fmt::format("{:.1f} us", cost.layersStepUs), "1000 us", "200 us");
        table.row("layers page: measuring one filter's response picture",
                  fmt::format("{:.0f} us", cost.filterResponseUs), "2000 us", "500 us");
        table.row(
            "layers page: an oscillator's first showing (its panel built); a type change",
            fmt::format("{:.2f} ms; {:.2f} ms", cost.oscillatorBuildMs, cost.oscillatorTypeMs),
            "100 ms; 100 ms", "30 ms; 30 ms");
        table.row("routing page, largest sound: first showing; one re-layout after an edit",
                  fmt::format("{:.1f} ms; {:.2f} ms", cost.routingShowMs, cost.routingLayoutMs),
                  "300 ms; 16 ms", "100 ms; 5 ms");
        table.row("routing page, largest sound: one 60 Hz tick (us of processor time)",
                  fmt::format("{:.1f} us", cost.routingTickUs), "1000 us", "200 us");
        table.row("routing page, largest sound: one pointer move over the canvas (us of processor "
                  "time)",
                  fmt::format("{:.1f} us", cost.routingHoverUs), "500 us", "100 us");
        // The 23 is fixed text and not taken from the result, so it has to be changed by hand when
        // the number of units changes.
        table.row("routing inspector: building a group's panels, all 23 units in its chain",
                  fmt::format("{:.1f} ms", cost.inspectorRebuildMs), "100 ms", "30 ms");
        table.row("modulation page: opening (destination maps, 24 source menus)",
                  fmt::format("{:.1f} ms", cost.modulationOpenMs), "100 ms", "30 ms");
        table.row("modulation page: one 60 Hz step of its live values (us of processor time)",
                  fmt::format("{:.1f} us", cost.modulationStepUs), "500 us", "100 us");
        table.row("modulation pop-up: one 30 ms tick with four rows (us of processor time)",
                  fmt::format("{:.1f} us", cost.popupTickUs), "500 us", "100 us");
        table.row("modulation page: building the destination menu",
                  fmt::format("{:.2f} ms", cost.destinationMenuMs), "50 ms", "16 ms");
        table.row("keyboard strip: one rebuild of its zones (us of processor time)",
                  fmt::format("{:.1f} us", cost.keyZoneRebuildUs), "500 us", "100 us");
    }

    void stateRows() {
        // One instance with the init sound serves all repeats. Each repeat reads its state and
        // gives that same state back, so the sound does not change from one repeat to the next.
        const auto plugin = load();
        auto& instance = plugin->instance();
        juce::MemoryBlock state;
        double getting = 0.0, setting = 0.0, settingWall = 0.0;
        for (int i = 0; i < options.repeats(); ++i) {
            double start = threadSeconds();
            instance.getStateInformation(state);
            getting += threadSeconds() - start;
            start = threadSeconds();
            // Setting is timed by two clocks over nearly the same stretch. The processor time
            // leaves out what the thread spends waiting, the wall clock includes it, and so the
            // second figure shows the fade wait that the first does not.
            const double wallStart = wallSeconds();
            instance.setStateInformation(state.getData(), int(state.getSize()));
            setting += threadSeconds() - start;
            settingWall += wallSeconds() - wallStart;
        }
        const double n = options.repeats();
        table.row("get state; set state (init sound, processor time)",
                  fmt::format("{:.2f} ms; {:.2f} ms ({:.1f} ms with the fade wait)",
                              getting / n * 1e3, setting / n * 1e3, settingWall / n * 1e3),
                  "5 ms; 30 ms", "1 ms; 10 ms");
    }

    void importRows() {
        // Fewer passes than repeats() gives, because each one imports ten seconds of audio in four
        // variants and decodes sets of up to 128 zones.
        const auto cost = measureImports(options.quick ? 1 : 3);
        table.row("importing one file, per second of audio: plain; sliced; with the loop finder; "
                  "with pitch detection (processor time)",
                  fmt::format("{}; {}; {}; {}", percent(cost.plainShare), percent(cost.slicedShare),
                              percent(cost.loopedShare), percent(cost.pitchedShare)),
                  "20 %; 50 %; 100 %; 50 %", "5 %; 10 %; 30 %; 10 %");
        table.row("updating an edited set for its oscillator: 16 zones; 128 zones (decoding)",
                  fmt::format("{:.1f} ms; {:.1f} ms", cost.update16Ms, cost.update128Ms),
                  "100 ms; 500 ms", "30 ms; 100 ms");
        table.row("exporting a set as a bank, per second of audio (processor time)",
                  percent(cost.exportShare), "10 %", "2 %");
        table.row("importing a wavetable", fmt::format("{:.1f} ms", cost.wavetableMs), "100 ms",
                  "20 ms");
    }

    void contentToolRows() {
        // The two counts are the amount of work for the batch and for the extraction. The results
        // are rates, so in the rows at so much a second a higher figure is the better one, unlike
        // in most of the table.
        const auto cost = measureContentTools(options.quick ? 20 : 300, options.quick ? 4 : 40);
        table.row("content tools: presets through the batch runner (load, process, save)",
                  fmt::format("{:.0f} a second", cost.presetsPerSecond), "20 a second",
                  "100 a second");
        table.row("content tools: one preset through the error check's minute of render",
                  fmt::format("{:.2f} s", cost.renderSeconds), "10 s", "1 s");
        table.row("content tools: banks of four stereo one-second zones extracted to WAV",
                  fmt::format("{:.1f} a second", cost.banksPerSecond), "5 a second", "20 a second");
    }

    void bankDecoding() {
        constexpr int zones = 8;
        // 1048576 frames, so 8 zones hold about 8.4 million frames.
        constexpr uint32_t zoneFrames = 1 << 20;
        constexpr int firstKey = 24;
        constexpr uint32_t version = currentFormatVersion;
        const auto variation = sineZones(zones, zoneFrames, firstKey, version);
        // The same name goes into the encoded bank and into the job that decodes it, so the two
        // must not be set apart.
        const LoadJob job{"Bench/Bank"};
        // Made once and before the clock starts: only decoding is timed, from memory and without
        // reading a file.
        const auto bank = encodeBank({&variation, 1}, version, job.name);
        const double start = threadSeconds();
        // Counts the decodings that gave a multisample. If a single one is missing, the row says
        // "failed" instead of a speed, because a decoder that gives up early would look fast.
        int decoded = 0;
        for (int i = 0; i < options.repeats(); ++i)
            decoded += decodeRomSample(bank, version, job).multisample != nullptr;
        // Both channels count: 2 x 8 zones x 1048576 frames x 20 repeats are 335544320 samples, so
        // one second for all of them would print "336 million samples a second". The leading 2.0
        // makes the whole product a double.
        const double samples = 2.0 * zones * zoneFrames * options.repeats();
        table.row("decoding a sample bank, one core",
                  decoded == options.repeats()
                      ? fmt::format("{:.0f} million samples a second",
                                    samples / (threadSeconds() - start) / 1e6)
                      : "failed",
                  "100 million", "500 million");
    }

    // A copy, so that the Bench does not depend on the caller's object, and constant, so that the
    // rows of one run share the same lengths.
    const Options options;
    Table table;
};

// Reads the words from left to right into the defaults. The rest options write the same field, so
// the last one given wins. An unknown word is not passed over but thrown as a usage error. So is
// --plugin as the last word: it has no path after it, fails its test and ends in the same branch.
// A relative path is taken from the working directory, and reading it moves the index on, so that
// the path is not parsed as an option.
Options parseOptions(std::span<char*> words) {
    Options options;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word == "--quick")
            options.quick = true;
        else if (word == "--rest")
            options.rest = Options::RestRows::all;
        else if (word == "--rest-standalone")
            options.rest = Options::RestRows::standalone;
        else if (word == "--rest-host")
            options.rest = Options::RestRows::host;
        else if (word == "--silence")
            options.silenceOnly = true;
        else if (word == "--plugin" && i + 1 < words.size())
            options.plugin = juce::File::getCurrentWorkingDirectory().getChildFile(words[++i]);
        else
            throw hosting::UsageError(fmt::format("Unknown option {}", word));
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // The program's own name in argv[0] is left out, so that parseOptions sees the arguments
    // alone.
    return Kivo::hosting::runProgram("lumar-bench", usage, {argv + 1, argv + argc}, [](auto words) {
        // Parsed before anything else is set up, so that a wrong option ends the program without a
        // temporary home being made.
        const auto options = parseOptions(words);
        // An empty home for the plug-in, with the built library and the benchmark's samples in
        // its default library.
        const Kivo::hosting::TemporaryHome home("lumar-bench",
                                                options.plugin.getSiblingFile("library"));
        // The samples have to be in the library before the first instance loads a sound that plays
        // them.
        writeBenchSamples(home.getLibrary());
        // JUCE's own handler of X errors, for the editor that the bench shows on a display.
        juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* {
            return {};
        };
        // Declared after the home, so that JUCE is shut down first and the home is still there
        // while that happens. The rows that build editors and components need JUCE running.
        const juce::ScopedJuceInitialiser_GUI juce;
        // The Bench is a temporary and ends with this statement, before JUCE and the home go.
        Bench(options).run();
        return 0;
    });
}
