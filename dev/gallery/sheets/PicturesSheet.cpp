// Every insert type's picture over an effect of its own that plays a chord, which comes and goes
// every two seconds, while each of the effect's parameters sweeps at a pace of its own: on the
// left as a panel that is on shows it, on the right greyed as a panel that is off. A second sheet
// holds every picture with all its parameters at their least and at their most, playing.

#include "engine/effects/Catalogue.h"
#include "engine/effects/GroupMeters.h"
#include "gallery/Sheet.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/effects/visualizers/InsertPictures.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Kivo::gallery {
namespace {

// Audio is generated, processed and drawn on one timer, without a sound device. At each tick a
// Chord makes a block, and every Played runs its own copy through an effect, feeds the levels and
// taps, then calls the ticks of the pictures that read them. PicturesSheet sweeps the parameters
// before each block, while PictureExtremesSheet sets them once. Both lay out their cells with a
// generated document whose ids must match those used when the cells are adopted.
constexpr int refreshHz = 30;
constexpr float rate = 44100.0f;
// The sound that passes in one tick, 44100 / 30 = 1470 frames, so the effects run at about real
// time.
constexpr int blockFrames = int(rate) / refreshHz;
// 20 ticks are two thirds of a second of sound, so the pictures have a history when the sheet
// first appears and the chord is still in its sounding second.
constexpr int primingTicks = 20;
// The sweep leaves parameter 0 alone; the sheet of extremes sets it as well.
constexpr int firstSwept = 1, lastSwept = 15;
constexpr int columns = 3, cellWidth = 150, cellHeight = 50, columnGap = 14, rowGap = 34;
// Three columns end at 40 + 3 * 150 + 2 * 14 = 518, which keeps the left block clear of the right
// one at 580.
constexpr int leftX = 40, rightX = 580, topY = 90;
constexpr float chordHz[] = {130.81f, 196.0f, 261.63f, 329.63f};

/// One picture on the display colour that the panels give it.
struct Cell : juce::Component {
    // The picture must not be null, as it is used at once. picturedTypes keeps types without a
    // picture from getting here.
    explicit Cell(std::unique_ptr<GUI_FX_Visualization> shown) : picture(std::move(shown)) {
        picture->setColourId(Colour::fx1);
        addAndMakeVisible(*picture);
    }
    void paint(juce::Graphics& g) override {
        g.setColour(findColour(Colour::display, true));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
    }
    void resized() override { picture->setBounds(getLocalBounds().reduced(2)); }

    std::unique_ptr<GUI_FX_Visualization> picture;
};

/// One block of the chord at a time, sounding or silent.
struct Chord {
    void next(bool sounding) {
        for (int i = 0; i < blockFrames; ++i) {
            float sum = 0.0f;
            for (const float hz : chordHz)
                sum += std::sin(2.0f * std::numbers::pi_v<float> * hz *
                                float(double(frame + i) / rate));
            // Four sines at 0.2 each can't exceed 0.8, so the input stays below full scale.
            left[size_t(i)] = right[size_t(i)] = sounding ? 0.2f * sum : 0.0f;
        }
        // Moves on in silence too. The sheet takes its time from this count, so a chord that
        // stopped the count when silent would never sound again.
        frame += blockFrames;
    }
    // Time in frames made, not on the wall clock, so the priming ticks count and a late timer
    // slows the sweep instead of making it jump.
    double seconds() const { return double(frame) / double(rate); }

    std::array<float, blockFrames> left{}, right{};
    int64_t frame = 0;
};

struct Played {
    // The effect is created from the member type, which therefore has to be declared before it.
    // Rate and block size are set before activation and before the first block.
    explicit Played(InsertType shownType) : type(shownType), effect(createInsertEffect(type)) {
        effect->setSampleRate(rate);
        effect->setMaxBlockSize(blockFrames);
        if (effect->needsActivation())
            effect->activate();
    }

    /// The block through the effect, its level and tap raised, and its pictures ticked.
    void play(const Chord& chord) {
        // Each effect works on a copy, so what it does to the block can't reach the input of the
        // next one.
        auto block = std::array{chord.left, chord.right};
        StereoBlock work{block[0], block[1]};
        // The order counts: levels and taps take the processed block, and the pictures tick last
        // so that they see this block and not the one before.
        effect->process(work);
        levels.raiseTo(work);
        taps.mode = FXUnitTaps::Mode::outputOnly;
        taps.feedOutput(work, ScopeFifo::meterInterval(rate));
        // A picture may come without a tick, which leaves an empty function here; calling that
        // would throw.
        for (auto& tick : ticks)
            if (tick)
                tick();
    }

    InsertType type;
    std::unique_ptr<IEffect> effect;
    LevelPair levels;
    FXUnitTaps taps;
    // One for each picture over this effect, so two in PicturesSheet and one in the sheet of
    // extremes.
    std::vector<std::function<void()>> ticks;
};

juce::String documentFor(int count) {
    juce::String entries;
    for (int i = 0; i < count; ++i)
        for (const bool on : {true, false}) {
            // The fifth type, i = 4, lands in column 1 of row 1: x is 40 + 164 = 204 on the left
            // and 580 + 164 = 744 on the right, y is 90 + 84 = 174.
            const int x = (on ? leftX : rightX) + (i % columns) * (cellWidth + columnGap);
            const int y = topY + (i / columns) * (cellHeight + rowGap);
            entries << "{ \"id\": \"" << (on ? "on" : "off") << i << "\", \"x\": " << x
                    << ", \"y\": " << y << ", \"w\": " << cellWidth << ", \"h\": " << cellHeight
                    << " },\n";
        }
    // Closes the list without a comma, since the cells before it each end with one and JSON allows
    // none after the last entry.
    entries << R"json({ "id": "playing", "macro": "above(on0)" },
{ "id": "off", "macro": "above(off0)" })json";
    return "{ \"components\": [\n" + entries + "\n] }";
}

// Finds out by trial which types have a picture: it builds one over a temporary effect and throws
// both away. Table order is kept, and it becomes the order of the cells.
std::vector<InsertType> picturedTypes() {
    std::vector<InsertType> types;
    for (const auto& info : insertTypes) {
        auto effect = createInsertEffect(info.type);
        LevelPair levels;
        if (makeInsertPicture(info.type, effect.get(), &levels, nullptr).picture != nullptr)
            types.push_back(info.type);
    }
    return types;
}

class PicturesSheet : public Sheet, private juce::Timer {
public:
    explicit PicturesSheet(const std::vector<InsertType>& types)
        : Sheet(documentFor(int(types.size()))) {
        addHeading("playing", "Playing, parameters swept");
        addHeading("off", "The same, switched off");
        for (size_t i = 0; i < types.size(); ++i) {
            // Held by pointer, because the pictures are given the addresses of its levels and
            // taps, which must not move when the vector grows.
            auto& played = *shown.emplace_back(std::make_unique<Played>(types[i]));
            // Both cells share one effect, so the greyed picture is fed the same sound and
            // parameters as the one beside it.
            for (const bool on : {true, false}) {
                auto made =
                    makeInsertPicture(types[i], played.effect.get(), &played.levels, &played.taps,
                                      motionTapsOf(played.effect.get(), types[i]));
                auto& cell = adopt((on ? "on" : "off") + juce::String(int(i)),
                                   std::make_unique<Cell>(std::move(made.picture)));
                cell.setEnabled(on);
                label((on ? "on" : "off") + juce::String(int(i)), infoOf(types[i]).name);
                played.ticks.push_back(std::move(made.tick));
            }
        }
        // Run by hand once every picture exists, and before the timer takes over.
        for (int i = 0; i < primingTicks; ++i)
            timerCallback();
        startTimerHz(refreshHz);
    }
    ~PicturesSheet() override { stopTimer(); }

private:
    void timerCallback() override {
        // Read before the chord moves on, so the sweep and the sounding test both use the start of
        // this block.
        const double seconds = chord.seconds();
        // The chord sounds for one second in two, so that the pictures also come to rest.
        chord.next(std::fmod(seconds, 2.0) < 1.0);
        for (auto& played : shown) {
            for (int p = firstSwept; p <= lastSwept; ++p) {
                // Periods run from 6.3 seconds for parameter 1 to 24.5 for parameter 15, and
                // adding p to the phase starts them at different points. The sine is scaled to
                // stay between 0 and 1.
                const double period = 5.0 + 1.3 * p;
                played->effect->setParameter(
                    p, float(0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * seconds / period + p)));
            }
            played->play(chord);
        }
    }

    std::vector<std::unique_ptr<Played>> shown;
    Chord chord;
};

constexpr int extremesColumns = 6, extremesCellWidth = 160, extremesLeft = 40;

juce::String extremesDocumentFor(int count) {
    juce::String entries;
    for (int i = 0; i < 2 * count; ++i) {
        // Type t has cells 2t and 2t + 1. The column count is even, so a pair never breaks across
        // rows: cells 8 and 9 are both in row 1, at x = 388 and 562.
        const int x = extremesLeft + (i % extremesColumns) * (extremesCellWidth + columnGap);
        const int y = topY + (i / extremesColumns) * (cellHeight + rowGap);
        entries << "{ \"id\": \"cell" << i << "\", \"x\": " << x << ", \"y\": " << y
                << ", \"w\": " << extremesCellWidth << ", \"h\": " << cellHeight << " },\n";
    }
    entries << R"json({ "id": "extremes", "macro": "above(cell0)" })json";
    return "{ \"components\": [\n" + entries + "\n] }";
}

/// Each picture twice, over an effect whose parameters all stand at 0 and over one at 1.
class PictureExtremesSheet : public Sheet, private juce::Timer {
public:
    explicit PictureExtremesSheet(const std::vector<InsertType>& types)
        : Sheet(extremesDocumentFor(int(types.size()))) {
        addHeading("extremes", "Every parameter at 0, then at 1, playing");
        for (size_t i = 0; i < types.size(); ++i)
            for (const float extreme : {0.0f, 1.0f}) {
                // Each extreme needs an effect of its own, as both are played at the same tick
                // with different settings.
                auto& played = *shown.emplace_back(std::make_unique<Played>(types[i]));
                // Set before the picture is made and not touched again, so the values hold while
                // the sheet runs.
                for (int p = 0; p <= lastSwept; ++p)
                    played.effect->setParameter(p, extreme);
                auto made =
                    makeInsertPicture(types[i], played.effect.get(), &played.levels, &played.taps,
                                      motionTapsOf(played.effect.get(), types[i]));
                // The effect is already in the list, so the first cell gets size 1 - 1 = 0, the id
                // that the heading is placed above.
                const auto id = "cell" + juce::String(int(shown.size()) - 1);
                adopt(id, std::make_unique<Cell>(std::move(made.picture)));
                label(id,
                      juce::String(infoOf(types[i]).name) + (extreme > 0.0f ? " at 1" : " at 0"));
                played.ticks.push_back(std::move(made.tick));
            }
        for (int i = 0; i < primingTicks; ++i)
            timerCallback();
        startTimerHz(refreshHz);
    }
    ~PictureExtremesSheet() override { stopTimer(); }

private:
    void timerCallback() override {
        // Sounds without a break, unlike on the other sheet, so what moves here comes from the
        // sound and the effect alone.
        chord.next(true);
        for (auto& played : shown)
            played->play(chord);
    }

    std::vector<std::unique_ptr<Played>> shown;
    Chord chord;
};

} // namespace

std::unique_ptr<Sheet> makeEffectPicturesSheet() {
    return std::make_unique<PicturesSheet>(picturedTypes());
}

std::unique_ptr<Sheet> makePictureExtremesSheet() {
    return std::make_unique<PictureExtremesSheet>(picturedTypes());
}

} // namespace Kivo::gallery
