// Every insert type's picture over an effect of its own that plays a chord, which comes and goes
// every two seconds, while each of the effect's parameters sweeps at a pace of its own: on the
// left as a panel that is on shows it, on the right greyed as a panel that is off.

#include "engine/effects/Catalogue.h"
#include "engine/effects/GroupMeters.h"
#include "gallery/Sheet.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/effects/visualisers/InsertPictures.h"
#include "ui/widgets/visuals/GUI_FX_Visualisation.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Kivo::gallery {
namespace {

constexpr int refreshHz = 30;
constexpr float rate = 44100.0f;
constexpr int blockFrames = int(rate) / refreshHz;
constexpr int primingTicks = 20;
constexpr int firstSwept = 1, lastSwept = 15;
constexpr int columns = 3, cellWidth = 150, cellHeight = 50, columnGap = 14, rowGap = 34;
constexpr int leftX = 40, rightX = 580, topY = 90;
constexpr float chordHz[] = {130.81f, 196.0f, 261.63f, 329.63f};

/// One picture on the display colour that the panels give it.
struct Cell : juce::Component {
    explicit Cell(std::unique_ptr<GUI_FX_Visualisation> shown) : picture(std::move(shown)) {
        picture->setColourId(Colour::fx1);
        addAndMakeVisible(*picture);
    }
    void paint(juce::Graphics& g) override {
        g.setColour(findColour(Colour::display, true));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
    }
    void resized() override { picture->setBounds(getLocalBounds().reduced(2)); }

    std::unique_ptr<GUI_FX_Visualisation> picture;
};

struct Played {
    InsertType type;
    std::unique_ptr<IEffect> effect;
    LevelPair levels;
    FXUnitTaps taps;
    std::vector<std::function<void()>> ticks;
};

juce::String documentFor(int count) {
    juce::String entries;
    for (int i = 0; i < count; ++i)
        for (const bool on : {true, false}) {
            const int x = (on ? leftX : rightX) + (i % columns) * (cellWidth + columnGap);
            const int y = topY + (i / columns) * (cellHeight + rowGap);
            entries << "{ \"id\": \"" << (on ? "on" : "off") << i << "\", \"x\": " << x
                    << ", \"y\": " << y << ", \"w\": " << cellWidth << ", \"h\": " << cellHeight
                    << " },\n";
        }
    entries << R"json({ "id": "playing", "macro": "above(on0)" },
{ "id": "off", "macro": "above(off0)" })json";
    return "{ \"components\": [\n" + entries + "\n] }";
}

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
            auto& played = *shown.emplace_back(std::make_unique<Played>());
            played.type = types[i];
            played.effect = createInsertEffect(types[i]);
            played.effect->setSampleRate(rate);
            played.effect->setMaxBlockSize(blockFrames);
            if (played.effect->needsActivation())
                played.effect->activate();
            for (const bool on : {true, false}) {
                auto made =
                    makeInsertPicture(types[i], played.effect.get(), &played.levels, &played.taps);
                auto& cell = adopt((on ? "on" : "off") + juce::String(int(i)),
                                   std::make_unique<Cell>(std::move(made.picture)));
                cell.setEnabled(on);
                label((on ? "on" : "off") + juce::String(int(i)), infoOf(types[i]).name);
                played.ticks.push_back(std::move(made.tick));
            }
        }
        for (int i = 0; i < primingTicks; ++i)
            timerCallback();
        startTimerHz(refreshHz);
    }
    ~PicturesSheet() override { stopTimer(); }

private:
    void timerCallback() override {
        const double seconds = double(frame) / double(rate);
        // The chord sounds for one second in two, so that the pictures also come to rest.
        const bool sounding = std::fmod(seconds, 2.0) < 1.0;
        for (int i = 0; i < blockFrames; ++i) {
            float sum = 0.0f;
            for (const float hz : chordHz)
                sum += std::sin(2.0f * std::numbers::pi_v<float> * hz *
                                float(double(frame + i) / rate));
            left[size_t(i)] = right[size_t(i)] = sounding ? 0.2f * sum : 0.0f;
        }
        frame += blockFrames;
        for (auto& played : shown) {
            for (int p = firstSwept; p <= lastSwept; ++p) {
                const double period = 5.0 + 1.3 * p;
                played->effect->setParameter(
                    p, float(0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * seconds / period + p)));
            }
            auto block = std::array{left, right};
            StereoBlock work{block[0], block[1]};
            played->effect->process(work);
            played->levels.raiseTo(work);
            played->taps.mode = FXUnitTaps::Mode::outputOnly;
            played->taps.feedOutput(work, ScopeFifo::meterInterval(rate));
            for (auto& tick : played->ticks)
                if (tick)
                    tick();
        }
    }

    std::vector<std::unique_ptr<Played>> shown;
    std::array<float, blockFrames> left{}, right{};
    int64_t frame = 0;
};

} // namespace

std::unique_ptr<Sheet> makeEffectPicturesSheet() {
    return std::make_unique<PicturesSheet>(picturedTypes());
}

} // namespace Kivo::gallery
