// A busy panel under its cover, and a group of controls dimmed by its disabler.

#include "gallery/Sheet.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/Disabler.h"
#include "ui/widgets/buttons/IOSToggle.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/panels/Spinner.h"
#include "ui/widgets/sliders/SliderEx.h"

namespace Kivo::gallery {
namespace {

// One sheet shows two ways of blocking a part of the interface: a cover with a message laid over a
// painted panel, and a Group that is disabled as a whole. Group derives from Disabler and holds
// real controls, so the enabled and disabled copies differ in nothing but the setEnabled call. The
// sheet needs no class of its own, since it has no timer and keeps no state. makeOverlaysSheet
// adds the children from back to front.
constexpr char overlaysDocument[] = R"json({ "components": [
    { "id": "panel", "x": 56, "y": 70, "w": 480, "h": 600 },
    { "id": "cover", "x": 56, "y": 110, "w": 480, "h": 560 },
    { "id": "group1", "x": 600, "y": 70, "w": 440, "h": 260 },
    { "id": "group2", "x": 600, "y": 410, "w": 440, "h": 260 },
    { "id": "busy", "macro": "above(panel)" },
    { "id": "enabled", "macro": "above(group1)" },
    { "id": "disabled", "macro": "above(group2)" }
] })json";

/// What a page's section holds: a slider, a switch and two icon buttons.
class Group final : public Disabler {
public:
    Group() {
        slider.setSliderStyle(juce::Slider::LinearBar);
        slider.setRange(0.0, 100.0, 1.0);
        slider.setValue(64.0);
        toggle.setButtonText("Retrigger");
        toggle.setToggleState(true, juce::dontSendNotification);
        // The controls are members, so the group shows them as children but doesn't own them
        // through the list.
        for (auto* child : std::initializer_list<juce::Component*>{&slider, &toggle, &power, &lock})
            addAndMakeVisible(child);
        power.setToggleState(true, juce::dontSendNotification);
    }

    void resized() override {
        // Fixed positions for the 440 by 260 box in the document: the slider leaves 30 pixels on
        // either side, 30 + 380 + 30.
        slider.setBounds(30, 60, 380, 22);
        toggle.setBounds(30, 120, 200, 20);
        power.setBounds(30, 180, 32, 32);
        lock.setBounds(80, 180, 32, 32);
    }

    void paint(juce::Graphics& g) override {
        fillRoundedRectangle(g, findColour(Colour::containerFG).withMultipliedAlpha(0.6f),
                             getLocalBounds().toFloat(), 6.0f);
        g.setColour(findColour(Colour::text));
        g.setFont(getFontFor(*this, FontStyle::card));
        g.drawText("Envelope 1", 30, 16, 300, 24, juce::Justification::centredLeft);
    }

    // Colours set on a child are stored as values and don't follow a theme by themselves, so they
    // are looked up again on each change. The base is called first to do its own part.
    void lookAndFeelChanged() override {
        Disabler::lookAndFeelChanged();
        toggle.setColour(juce::ToggleButton::tickColourId, findColour(Colour::accent));
        toggle.setColour(juce::ToggleButton::textColourId, findColour(Colour::text));
        const juce::Colour ink = findColour(Colour::text);
        slider.setColour(juce::Slider::trackColourId, findColour(Colour::accent));
        slider.setColour(juce::Slider::backgroundColourId, findColour(Colour::textbox));
        slider.setColour(juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider.setColour(juce::Slider::textBoxTextColourId, findColour(Colour::text));
        for (auto* button : {&power, &lock})
            setTextEditorColours(*button, ink.withAlpha(0.5f), ink, findColour(Colour::accent));
    }

private:
    SliderEx slider;
    IOSToggle toggle;
    PathButton power{Icons::boreal_power, true, 0.2f}, lock{Icons::lock, true, 0.2f};
};

void paintPanel(juce::Graphics& g, juce::Component& panel) {
    const auto area = panel.getLocalBounds().toFloat();
    fillRoundedRectangle(g, panel.findColour(Colour::containerFG), area, 6.0f);
    g.setColour(panel.findColour(Colour::text));
    g.setFont(getFontFor(panel, FontStyle::card));
    // The title sits in the top 40 pixels. The cover starts 40 below the panel's top, at y = 110
    // instead of 70, and so leaves the title visible.
    g.drawText("Sample browser", area.withHeight(40.0f).reduced(16.0f, 0.0f),
               juce::Justification::centredLeft);
}

} // namespace

std::unique_ptr<Sheet> makeOverlaysSheet() {
    auto sheet = std::make_unique<Sheet>(overlaysDocument);
    sheet->addHeading("busy", "Cover and spinner");
    sheet->addHeading("enabled", "A group");
    sheet->addHeading("disabled", "The same group, disabled");
    sheet->addPicture("panel", paintPanel);
    // Added after the panel, because JUCE draws later siblings on top of earlier ones.
    auto& cover = sheet->add<Cover>("cover");
    cover.text = "Loading 1,240 samples";
    cover.cornerRadius = 6.0f;
    sheet->add<Group>("group1");
    // One call on the group is enough: in JUCE, a child counts as disabled whenever its parent is.
    sheet->add<Group>("group2").setEnabled(false);
    return sheet;
}

} // namespace Kivo::gallery
