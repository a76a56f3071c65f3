/// The about page, drawn as the rear panel of a hardware instrument: screws, vents, connectors, a
/// fan and an activity light that move, and a label with the logo, the version, the format, the
/// build date, the credits, the copyright and a link to the licences of the libraries used. The
/// editor shows it in place of the front panel; any click outside the link returns. The page is
/// rendered once per showing and freed when hidden. For the message thread.
#pragma once

#include "services/images/MipmapImage.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/views/Markdown.h"
#include "ui/widgets/images/GUI_AnimImage.h"

#include <functional>

namespace Kivo {

/// What the page says, and where its artwork goes.
struct BacksideContent {
    int width = 1466, height = 942;
    int leftVentX = 84, rightVentX = 938;
    juce::String version;
    juce::String format; ///< "VST", "VST3" or "App"
    int firstYear = 2026;
    int buildYear = 2026;
    juce::String buildDate;
    juce::StringArray credits; ///< under "Code by"
    juce::StringArray furtherCredits;
    float logoPosition = 0.5f; ///< of the label's width
};

class GUI_Backside : public juce::Component, public MipmapImage, private juce::Timer {
public:
    static constexpr int timerInterval = 1000 / 60; ///< milliseconds
    static constexpr int fanTicksPerFrame = 3;
    static constexpr int lightCountdownMask = 63;
    static constexpr int mostTicksAtOnce = 8;

    explicit GUI_Backside(BacksideContent content);
    ~GUI_Backside() override;

    /// A click that did not move, outside the link.
    std::function<void()> onClose;

    /// "5.1.6 / VST3 / Intel".
    static juce::String versionLine(const juce::String& version, const juce::String& format);
    /// "© 2024" or "© 2024-2026" and the maker.
    static juce::String copyrightLine(int firstYear, int buildYear);
    /// One section per library that the product links, each with its licence.
    static juce::String licenceDocument();

    bool isRendered() const { return pageRendered; }
    juce::Rectangle<int> getLinkArea() const { return linkArea; }
    ModalDialog& getLegalDialog() { return legalDialog; }
    GUI_AnimImage& getFan() { return fan; }
    int getFanFrame() const { return fanFrame; }
    /// One tick of the animation, for tests.
    void tick() { step(); }
    void showCredits();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseUp(const juce::MouseEvent& event) override;
    juce::MouseCursor getMouseCursor() override;

private:
    /// Takes the ticks that the display clock has passed since the timer started.
    void timerCallback() override;
    void step();
    void render();
    void release();

    const BacksideContent content;
    LookAndFeel look;
    GUI_AnimImage light, fan;
    ModalDialog legalDialog{"Legal Information", {}, {"OK"}};
    MarkdownViewerComponent legalViewer;
    juce::Rectangle<int> linkArea;
    bool pageRendered = false;
    juce::Random flicker{DisplayClock::randomSeed()};
    double ticksFrom = 0.0; ///< the display clock's milliseconds when the timer started
    juce::int64 ticksTaken = 0;
    int lightCountdown = 0, fanTicks = 0;
    int lightFrame = 0, fanFrame = 0;

    struct Tilts {
        float label = 0.0f, text = 0.0f;
        std::array<float, 4> screwAngles{};
        struct Sticker {
            float angle = 0.0f;
            juce::Point<float> offset; ///< page pixels
        };
        std::array<Sticker, 3> stickers{};
    } tilts;
};

} // namespace Kivo
