#include "shots/ChordShots.h"

#include "engine/LumarAudioProcessor.h"
#include "engine/OS.h"
#include "hosting/HostedPlugin.h"
#include "model/effects/ChainEditing.h"
#include "modulation/DestIds.h"
#include "modulation/Sources.h"
#include "services/DisplayTexts.h"
#include "shots/ScreenGrab.h"
#include "shots/Settle.h"
#include "shots/StandaloneChord.h"
#include "ui/editor/LumarEditor.h"
#include "ui/editor/PageIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace shots {

namespace {

using Clock = std::chrono::steady_clock;
using OSHelpers::FX::FXId;

constexpr double rate = 44100.0;
constexpr int blockSize = 512;
constexpr juce::uint8 velocity = 100;
constexpr float scales[] = {1.0f, 2.0f};

/// How long the loop runs between looks at the clock while a frame is due.
constexpr int loopTurnMilliseconds = 5;

/// A view of the editor: a page, for the routing page what its inspector shows, and the first
/// layer that sounds, which the layers page shows, with the layers before it switched off.
struct ChordView {
    const char* name;
    PageId page;
    Kivo::InspectedKind inspected = Kivo::InspectedKind::nothing;
    int8_t index = 0;
    int firstLayer = 0;
};

/// The effect groups of the sound, each with units whose panels draw pictures.
constexpr int motionGroup = 1, dynamicsGroup = 2, scopesGroup = 3, colourGroup = 4;
/// The layers of the sound, each with an oscillator of its own kind.
constexpr int sampleLayer = 0, sawLayer = 2, wavetableLayer = 5, fmLayer = 8;

constexpr ChordView views[] = {
    {"librarian", PageId::librarian},
    {"routing", PageId::routing},
    {"modulation", PageId::modulation},
    {"arpeggiator", PageId::arpeggiator},
    {"instance", PageId::instance},
    {"layers", PageId::layers},
    {"retro", PageId::retro},
    {"layers-saw", PageId::layers, {}, 0, sawLayer},
    {"layers-wavetable", PageId::layers, {}, 0, wavetableLayer},
    {"layers-fm", PageId::layers, {}, 0, fmLayer},
    {"routing-main", PageId::routing, Kivo::InspectedKind::fxGroup, Kivo::mainFxGroup},
    {"routing-motion", PageId::routing, Kivo::InspectedKind::fxGroup, motionGroup},
    {"routing-dynamics", PageId::routing, Kivo::InspectedKind::fxGroup, dynamicsGroup},
    {"routing-scopes", PageId::routing, Kivo::InspectedKind::fxGroup, scopesGroup},
    {"routing-colour", PageId::routing, Kivo::InspectedKind::fxGroup, colourGroup},
};

/// A layer of the sound: the oscillator slot that it plays, what plays there, and its group.
struct ChordLayer {
    int layer;
    int slot;
    Kivo::OscillatorType type;
    const char* sample;
    int group;
};

constexpr ChordLayer layers[] = {
    {sampleLayer, 0, Kivo::OscillatorType::sample, "L5 Factory Presets/Warm Pad", motionGroup},
    {sawLayer, 8, Kivo::OscillatorType::virtualAnalog, Kivo::defaultWaveform, dynamicsGroup},
    {wavetableLayer, 20, Kivo::OscillatorType::wavetable, "Rom4WT/&Basic Shapes", scopesGroup},
    {fmLayer, 32, Kivo::OscillatorType::fm, Kivo::defaultWaveform, colourGroup},
};

struct ChordGroup {
    int group;
    const char* name;
    std::vector<FXId> units;
    /// The types of its insert slots, from the first.
    std::vector<Kivo::InsertType> inserts;
};

/// A route of the preset's own LFOs, which run without notes and move the rings of what they
/// reach.
struct PresetRoute {
    Kivo::GlobalSource source;
    const char* destination;
    int8_t amount;
};

constexpr PresetRoute presetRoutes[] = {
    {Kivo::GlobalSource::lfo1, "l1Pan", 90},
    {Kivo::GlobalSource::lfo2, "l1Cut", 60},
    {Kivo::GlobalSource::lfo3, "l3Pan", -80},
};

/// The arpeggio's steps, as semitones; a zero length leaves a rest.
constexpr int arpSteps = 16;
constexpr int arpSemitones[] = {0, 12, 7, 3, 24, -12, 5, 10};
constexpr uint16_t arpLength = 24;
constexpr int arpRestEvery = 5;

/// A sound with a live part on every page: layers that play a sample, a saw and a wavetable into
/// groups whose units draw pictures, routes from the layer's and the preset's LFOs that turn rings,
/// and the preset's arpeggio.
void makeChordSound(OS& engine) {
    auto& preset = engine.image();
    for (const auto& [index, slot, type, sample, group] : layers) {
        auto& layer = preset.layers[size_t(index)];
        layer.properties.enabled = 1;
        layer.properties.fxGroup = int8_t(group);
        layer.sources.plays = {};
        layer.sources.plays[size_t(slot)] = 1;
        layer.modSlots[0] = {
            .source = Kivo::RouteName("LFO1"), .destination = Kivo::RouteName("Cut"), .amount = 64};
        preset.oscillators[size_t(slot)].type = type;
        engine.loadOscillatorSample(slot, sample);
    }
    using enum Kivo::InsertType;
    const ChordGroup groups[] = {
        {motionGroup,
         "Motion",
         {FXId::insert1, FXId::vinylizer, FXId::vowelFilter, FXId::particle, FXId::delay},
         {wahWah}},
        {dynamicsGroup,
         "Dynamics",
         {FXId::insert1, FXId::otter, FXId::follower, FXId::insert2, FXId::tranceGate},
         {rotary, compressor}},
        {scopesGroup,
         "Scopes",
         {FXId::insert1, FXId::insert2, FXId::glitch, FXId::reverb},
         {analyzer, analogChorus}},
        {colourGroup,
         "Colour",
         {FXId::insert1, FXId::insert2, FXId::insert3, FXId::insert4},
         {distortion, degrader, fuzzer, flanger}},
    };
    for (const auto& [index, name, units, inserts] : groups) {
        auto& group = preset.fxGroups[size_t(index)];
        group.properties.enabled = 1;
        group.properties.name.assign(name);
        auto& chain = group.chain;
        chain.properties.count = 0;
        for (const auto unit : units)
            OSHelpers::FX::addToChain(chain, unit);
        for (size_t slot = 0; slot < inserts.size(); ++slot)
            chain.inserts[slot].properties = {.enabled = 1, .type = inserts[slot]};
        chain.delay.enabled = chain.reverb.enabled = chain.glitch.enabled = 1;
        chain.otter.enabled = chain.tranceGate.enabled = chain.follower.enabled = 1;
        chain.vinylizer.enabled = chain.vowelFilter.enabled = chain.particle.enabled = 1;
    }
    auto& main = preset.mainGroup().chain;
    for (const auto unit : {FXId::delay, FXId::reverb})
        OSHelpers::FX::addToChain(main, unit);
    main.delay.enabled = main.reverb.enabled = 1;

    for (size_t row = 0; row < std::size(presetRoutes); ++row) {
        const auto& [source, destination, amount] = presetRoutes[row];
        auto& slot = preset.modSlots[row];
        slot.source = int8_t(source);
        slot.amount = amount;
        slot.destination.assign(destination);
        slot.destinationIndex = uint16_t(Kivo::findModDest(destination));
        slot.enabled = 1;
    }

    preset.arp.enabled = 1;
    preset.arp.length = arpSteps;
    for (int step = 0; step < arpSteps; ++step) {
        auto& note = preset.arpPattern.steps[size_t(step)];
        note = {};
        if (step % arpRestEvery == arpRestEvery - 1)
            continue;
        note.length = arpLength;
        note.semitone = int8_t(arpSemitones[size_t(step) % std::size(arpSemitones)]);
        note.velocity = velocity;
    }
    engine.update();
}

/// Plays the hosted plug-in in real time on a thread of its own, as a host's audio thread does,
/// and starts and ends the chord at the next block that it plays.
class ChordPlayer {
public:
    explicit ChordPlayer(Kivo::hosting::HostedPlugin& played)
        : plugin(played), thread([this] { run(); }) {}
    ~ChordPlayer() {
        stop = true;
        thread.join();
    }
    ChordPlayer(const ChordPlayer&) = delete;
    ChordPlayer& operator=(const ChordPlayer&) = delete;

    void strike() { wanted = ChordState::held; }
    void release() { wanted = ChordState::released; }
    /// When the block that started the chord was played; empty until then.
    std::optional<Clock::time_point> struck() const {
        const auto at = struckAt.load();
        return at == Clock::rep{} ? std::nullopt
                                  : std::optional(Clock::time_point(Clock::duration(at)));
    }

private:
    enum class ChordState { silent, held, released };

    void run() {
        juce::AudioBuffer<float> block(2, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(blockSize) / rate));
        auto next = Clock::now();
        ChordState playing = ChordState::silent;
        while (!stop) {
            const auto asked = wanted.load();
            const bool changes = asked != playing;
            if (changes) {
                for (const int note : chord)
                    midi.addEvent(asked == ChordState::held
                                      ? juce::MidiMessage::noteOn(1, note, velocity)
                                      : juce::MidiMessage::noteOff(1, note),
                                  0);
                playing = asked;
            }
            block.clear();
            plugin.process(block, midi);
            if (changes && playing == ChordState::held)
                struckAt = Clock::now().time_since_epoch().count();
            midi.clear();
            next += period;
            std::this_thread::sleep_until(next);
        }
    }

    Kivo::hosting::HostedPlugin& plugin;
    std::atomic<ChordState> wanted = ChordState::silent;
    std::atomic<Clock::rep> struckAt{};
    std::atomic<bool> stop = false;
    std::thread thread;
};

/// Runs the message loop until `moment`, as a host's loop runs while nothing else happens.
void runLoopUntil(Clock::time_point moment) {
    while (Clock::now() < moment)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(loopTurnMilliseconds);
}

/// How many pixels differ between two frames of one size, and the box around them.
juce::String movement(const juce::Image& before, const juce::Image& after) {
    const juce::Image::BitmapData a(before, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b(after, juce::Image::BitmapData::readOnly);
    int pixels = 0;
    juce::Rectangle<int> box;
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x)
            if (a.getPixelColour(x, y) != b.getPixelColour(x, y)) {
                ++pixels;
                box = box.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : box.getUnion({x, y, 1, 1});
            }
    return pixels == 0
               ? juce::String("0")
               : juce::String(fmt::format("{} in {}", pixels, box.toString().toStdString()));
}

void writePicture(const juce::Image& picture, const juce::File& file) {
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(picture, png);
    if (!file.replaceWithData(png.getData(), png.getDataSize()))
        throw std::runtime_error("can't write " + file.getFullPathName().toStdString());
}

/// The bundle's editor on one state, at rest and then in the held chord. The frames are kept
/// in memory until the last is read: the message loop that draws the editor runs only between
/// reads.
std::vector<ChordFrame> showChord(const juce::File& bundle, const juce::MemoryBlock& state) {
    Kivo::hosting::HostedPlugin plugin(bundle);
    plugin.setChunk(state);
    plugin.prepare(rate, blockSize);
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.instance().createEditor());
    if (editor == nullptr)
        throw std::runtime_error("the plug-in has no editor");
    std::vector<ChordFrame> frames;
    {
        ChordPlayer player(plugin);
        editor->setName("Lumar.vst3");
        editor->addToDesktop(juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setVisible(true);
        editor->toFront(true);
        const auto shown = Clock::now();
        for (int frame = 0; frame < restFrames; ++frame) {
            runLoopUntil(shown + restFrameTime(frame));
            frames.push_back({grabWindow(*editor)});
        }
        player.strike();
        while (!player.struck())
            runLoopUntil(Clock::now() + std::chrono::milliseconds(loopTurnMilliseconds));
        const auto struck = *player.struck();
        for (const int due : frameMilliseconds) {
            runLoopUntil(struck + std::chrono::milliseconds(due));
            const auto at = Clock::now();
            frames.push_back({grabWindow(*editor),
                              std::chrono::duration_cast<std::chrono::milliseconds>(at - struck)});
        }
        player.release();
        editor->removeFromDesktop();
    }
    plugin.instance().editorBeingDeleted(editor.get());
    return frames;
}

/// The label of a view's frame in its file's name: "rest" for the last at rest and "rest-N" for
/// the one N seconds before it; 1 to 4 for the chord's.
juce::String frameLabel(size_t frame) {
    if (frame + 1 == restFrames)
        return "rest";
    if (frame < restFrames) {
        const auto before = restFrameGap * int(restFrames - 1 - frame);
        return fmt::format("rest-{}s", std::chrono::duration<double>(before).count());
    }
    return juce::String(int(frame + 1 - restFrames));
}

/// Writes the frames of a view as NAME-rest-1s.png, NAME-rest.png, NAME-1.png to NAME-4.png and,
/// for the first frame of the chord, NAME.png, and says how each moved on from the one before.
juce::String writeFrames(const std::vector<ChordFrame>& frames, const juce::String& name,
                         const juce::File& folder) {
    juce::String line = name + ":";
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        const auto& [picture, after] = frames[frame];
        writePicture(picture, folder.getChildFile(name + "-" + frameLabel(frame) + ".png"));
        if (frame == restFrames)
            writePicture(picture, folder.getChildFile(name + ".png"));
        if (frame == 0)
            continue;
        const auto& before = frames[frame - 1].picture;
        line << (frame < restFrames ? juce::String(" | at rest: ")
                                    : juce::String(fmt::format(" | {} ms: ", after.count())))
             << (picture.getBounds() == before.getBounds() ? movement(before, picture)
                                                           : juce::String("resized"));
    }
    return line;
}

/// The bundle's editor hosted as a DAW hosts it, on the processor's state.
ChordStage bundleStage(const juce::File& bundle) {
    return [bundle](LumarAudioProcessor& shown) {
        juce::MemoryBlock state;
        shown.getStateInformation(state);
        return showChord(bundle, state);
    };
}

} // namespace

void writeChordShots(const juce::File& folder, const juce::File& shown,
                     std::span<const ShotSkin> skins, const std::function<void()>& writeSkins) {
    if (!folder.createDirectory())
        throw std::runtime_error("can't make " + folder.getFullPathName().toStdString());
    // The standalone program's window is laid out here too, to find where its keys lie.
    LumarAudioProcessor processor(
        true, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(rate, blockSize);
    auto& engine = processor.getEngine();
    writeSkins();
    makeChordSound(engine);
    // The samples load on workers, and the state names them once they are in their slots.
    waitFor(
        [&] {
            return std::ranges::all_of(layers, [&](const ChordLayer& layer) {
                return !engine.image().oscillatorNames[size_t(layer.slot)].path.empty();
            });
        },
        "the sound's samples");

    const auto stage = shown.isDirectory() ? bundleStage(shown) : standaloneStage(shown);
    juce::StringArray lines;
    for (const auto& skin : skins)
        for (const float scale : scales)
            for (const auto& view : views) {
                auto& records = engine.instanceRecords();
                records.ui.skin.assign(skin.skin);
                records.ui.retroSkin.assign(skin.retroSkin);
                records.ui.scale = scale;
                records.ui.keyboardShown = 1;
                records.ui.currentPage = Kivo::hashString(pageNameOf(view.page).data());
                records.routing.selectionType = view.inspected;
                records.routing.selectionIndex = view.index;
                for (const auto& layer : layers)
                    engine.image().layers[size_t(layer.layer)].properties.enabled =
                        layer.layer >= view.firstLayer ? 1 : 0;
                const auto name = fmt::format("{}-{}-{}", view.name, skin.label, int(scale * 100));
                lines.add(writeFrames(stage(processor), name, folder));
                std::puts(lines.strings.getLast().toRawUTF8());
                std::fflush(stdout);
            }
    if (!folder.getChildFile("movement.txt").replaceWithText(lines.joinIntoString("\n") + "\n"))
        throw std::runtime_error("can't write the movement of the frames");
}

} // namespace shots
