// Level bars, the LED meter, the playhead marker, headings, the about page's picture and an
// expansion logo. The meters move as a decaying beat would drive them.

#include "gallery/sheets/SampleRows.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/headers/GUI_SectionHeading.h"
#include "ui/widgets/images/GUI_AnimImage.h"
#include "ui/widgets/images/GUI_ExpansionIcon.h"
#include "ui/widgets/meters/GUI_LEDMeter.h"
#include "ui/widgets/meters/LevelBars.h"
#include "ui/widgets/waveforms/GUI_PlaybackPositionMarker.h"

#include <cmath>

namespace Kivo::gallery {
namespace {

// A gallery sheet of meters and small widgets is put together from rows of samples, each a
// caption, a size and a factory for its component. Beating wraps a meter and sets its level from
// beatGain on a timer. The wrappers read one system clock, so they pulse together although each
// has its own timer. makeMetersSheet fills the rows in order and hands them to makeSampleSheet at
// the end.
constexpr int beatHz = 30;
// 100 beats a minute, which gives each beat 18 timer ticks at 30 Hz.
constexpr double beatSeconds = 0.6;

/// A gain that jumps on each beat and decays between: what a drum loop shows.
float beatGain(double seconds, float loudness) {
    // With a loudness of 0.9 the gain is 0.9 on the beat and falls to 0.9 * exp(-2.4), about 0.08,
    // just before the next one.
    const double sinceBeat = std::fmod(seconds, beatSeconds);
    return loudness * float(std::exp(-4.0 * sinceBeat));
}

/// Holds a meter and feeds it from its clock, starting with a level already shown.
template <typename Meter>
class Beating : public juce::Component, private juce::Timer {
public:
    Beating(std::unique_ptr<Meter> shown, float meterLoudness)
        : meter(std::move(shown)), loudness(meterLoudness) {
        addAndMakeVisible(*meter);
        startTimerHz(beatHz);
    }
    // The callback uses the meter, which as a member is destroyed before the Timer base, so the
    // timer stops first.
    ~Beating() override { stopTimer(); }

    // The direct call gives the meter a level as soon as it has a size, without waiting a
    // thirtieth of a second for the first tick.
    void resized() override {
        meter->setBounds(getLocalBounds());
        timerCallback();
    }
    // Passes the state on to the meter's own flag, so that the meter itself counts as disabled
    // when its wrapper is.
    void enablementChanged() override { meter->setEnabled(isEnabled()); }

private:
    void timerCallback() override {
        const double now = juce::Time::getMillisecondCounterHiRes() / 1000.0;
        const float gain = beatGain(now, loudness);
        // The choice has to be made at compile time: only the LED meter is fed through setLevels,
        // and the branch not taken is never instantiated. Its second channel runs at 70 %, so a
        // peak of 1.2 comes with one of 0.84 and the two channels can be told apart.
        if constexpr (std::is_same_v<Meter, GUI_LEDMeter>)
            meter->setLevels(gain, gain * 0.7f);
        else
            meter->setLevel(gain);
    }

    std::unique_ptr<Meter> meter;
    float loudness;
};

// Bar can be any class with these public fields and JUCE's setColour. The three colours are fixed
// and so don't follow the theme.
template <typename Bar>
std::unique_ptr<Bar> makeBar(bool vertical) {
    auto bar = std::make_unique<Bar>();
    bar->verticalBar = vertical;
    bar->cornerSize = 2.0f;
    bar->setColour(GUI_IndicatorBar::filledColourId, juce::Colour(0xFF93EFA4));
    bar->setColour(GUI_IndicatorBar::unfilledColourId, juce::Colour(0xFF262D35));
    bar->setColour(GUI_IndicatorBar::disabledColourId, juce::Colour(0xFF1C2026));
    return bar;
}

template <typename Bar>
std::vector<Sample> barSamples(const juce::String& caption, int width, int height, bool vertical) {
    // The flag is captured by value, so the factory stays valid after this function has returned.
    // Each call builds a new wrapper with a new bar.
    return enabledAndDisabled(caption, width, height, [vertical] {
        return new Beating<Bar>(makeBar<Bar>(vertical), 0.9f);
    });
}

/// A view with its playhead two thirds across.
class PlayheadView : public juce::Component {
public:
    PlayheadView() { addAndMakeVisible(marker); }

    void paint(juce::Graphics& g) override {
        g.setColour(findColour(Colour::containerFG));
        g.fillRect(getLocalBounds());
    }
    void resized() override {
        constexpr int trailWidth = 40; // pixels
        marker.setSize(trailWidth, getHeight());
        // Multiplying before dividing keeps the integer result close: a width of 200 gives 133,
        // where 200 / 3 * 2 would give 132.
        marker.setPosition(getWidth() * 2 / 3);
    }

private:
    GUI_PlaybackPositionMarker marker;
};

/// The about page's picture: two frames of a simple mark that it switches between.
juce::Image makeFrame(bool lit) {
    // Cleared to transparent, so the corners around the mark let the background through. Both
    // circles are centred on (64, 64), which leaves a ring 24 pixels wide.
    juce::Image image(juce::Image::ARGB, 128, 128, true);
    juce::Graphics g(image);
    g.setColour(juce::Colour(lit ? 0xFFFF8040 : 0xFF48515F));
    g.fillEllipse(16.0f, 16.0f, 96.0f, 96.0f);
    g.setColour(juce::Colour(0xFF13161B));
    g.fillEllipse(40.0f, 40.0f, 48.0f, 48.0f);
    return image;
}

/// An expansion logo written to a folder of its own, as the image cache holds them.
const juce::File& logoFolder() {
    // Initialised on the first call only, so the logo is written once in each run, over any that
    // an earlier run left there.
    static const juce::File folder = [] {
        const auto base =
            juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("lumar-gallery");
        const auto images = base.getChildFile("cache/images");
        (void)images.createDirectory();
        (void)images.getChildFile("gallery-logo.svg")
            .replaceWithText(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">)"
                             R"(<rect x="2" y="2" width="36" height="36" rx="6" fill="#7594ff"/>)"
                             R"(<path d="M10 28 L20 10 L30 28 Z" fill="#e9f2ff"/></svg>)");
        // The base is returned, not the images folder: the icon is given this folder and the bare
        // file name.
        return base;
    }();
    return folder;
}

} // namespace

std::unique_ptr<Sheet> makeMetersSheet() {
    std::vector<SampleRow> rows;

    // The reference points into the rows vector and may dangle after the next emplace_back, so
    // each row must be complete before the next one is started.
    auto& bars = rows.emplace_back(SampleRow{"Level bars"}).samples;
    bars += barSamples<GUI_DecibelBar>("decibel bar", 160, 8, false);
    bars += barSamples<GUI_DecibelBar>("vertical", 8, 60, true);
    bars += barSamples<GUI_LevelMeter>("level meter", 160, 6, false);
    bars += {{"level meter, vertical", 6, 60, [] {
                  return std::unique_ptr<juce::Component>(
                      new Beating<GUI_LevelMeter>(makeBar<GUI_LevelMeter>(true), 0.6f));
              }}};

    auto& leds = rows.emplace_back(SampleRow{"Output meter"}).samples;
    leds += enabledAndDisabled("stereo lights", 90, 24, [] {
        return new Beating<GUI_LEDMeter>(std::make_unique<GUI_LEDMeter>(), 1.2f);
    });
    leds += enabledAndDisabled("indicator at 60 %", 160, 8, [] {
        auto bar = makeBar<GUI_IndicatorBar>(false);
        bar->setSize(160, 8);
        bar->setProportion(0.6f);
        // Gives up ownership, as enabledAndDisabled takes a factory that returns a raw pointer.
        return bar.release();
    });

    auto& pieces = rows.emplace_back(SampleRow{"Small pieces"}).samples;
    pieces += {{"playhead over a view", 200, 40,
                [] { return std::unique_ptr<juce::Component>(new PlayheadView()); }}};
    pieces += enabledAndDisabled("section heading", 180, 24,
                                 [] { return new GUI_SectionHeading("amplifier envelope"); });
    pieces += {{"heading, upper case, 12 px", 180, 24, [] {
                    auto* heading = new GUI_SectionHeading("Modulation");
                    heading->upperCase = true;
                    heading->getProperties().set("size", 12);
                    return std::unique_ptr<juce::Component>(heading);
                }}};
    pieces += enabledAndDisabled("about picture, frame 2", 64, 64, [] {
        auto* picture = new GUI_AnimImage();
        picture->getPicture(0).setImage(makeFrame(false));
        picture->getPicture(1).setImage(makeFrame(true));
        // Frames count from 0, so this is the second picture, the lit one.
        picture->setFrame(1);
        return picture;
    });
    pieces += enabledAndDisabled("expansion logo", 48, 48, [] {
        auto* icon = new GUI_ExpansionIcon();
        icon->baseFolder = logoFolder();
        icon->setExpansion("gallery-logo.svg");
        return icon;
    });
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
