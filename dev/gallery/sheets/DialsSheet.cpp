// The dial styles of the skins, the shapes that a skin can choose from, and bar sliders.

#include "gallery/Sheet.h"
#include "ui/graphics/Dial.h"
#include "ui/graphics/DialShapes.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/widgets/sliders/SliderEx.h"

namespace Kivo::gallery {
namespace {

// The ranges must match the lists in makeDialsSheet: 12 styles, 8 states and 5 bars. Each row
// starts at x 56 and steps from the entry before it, so the order of entries matters; style12
// lands at 56 + 11 * 85 = 991 and ends at 1039, inside the sheet. The "bodies" heading has its own
// position because the macro would put it at the x of "shapes", 40, out of line with the other
// headings.
constexpr char document[] = R"json({ "components": [
    { "id": "style1", "x": 56, "y": 70, "w": 48, "h": 48 },
    { "id": "style[2..12]", "x": "prevX + 85", "y": "prevY", "w": 48, "h": 48 },
    { "id": "state1", "x": 56, "y": 220, "w": 72, "h": 72 },
    { "id": "state[2..8]", "x": "prevX + 130", "y": "prevY", "w": 72, "h": 72 },
    { "id": "shapes", "x": 40, "y": 390, "w": 1020, "h": 180 },
    { "id": "bar1", "x": 56, "y": 640, "w": 180, "h": 22 },
    { "id": "bar[2..5]", "x": "prevR + 24", "y": "prevY", "w": 180, "h": 22 },
    { "id": "styles", "macro": "above(style1)" },
    { "id": "states", "macro": "above(state1)" },
    { "id": "bodies", "x": 56, "y": 360, "w": 320, "h": 20 },
    { "id": "bars", "macro": "above(bar1)" }
] })json";

/// A dial with the ring behind it, which on the pages is a component of its own.
class SampleDial : public SliderEx, public Dial {
public:
    SampleDial(Appearance look, double minimum, double value) : appearance(std::move(look)) {
        // The range has to come first: a slider clips its value to the range it has at that
        // moment, so -55 would be lost before the minimum of -100 is set.
        setRange(minimum, 100.0, 1.0);
        setValue(value);
    }

    Appearance getDialAppearance() const override { return appearance; }

    // Draws the ring first and the dial over it. The ring takes its angles from the slider's own
    // rotary parameters, so both cover the same arc.
    void paint(juce::Graphics& g) override {
        auto& look = *GUI_LookAndFeel::of(*this);
        const auto arc = getRotaryParameters();
        look.drawDialRing(g, getLocalBounds(), findColour(Colour::dialRing), arc.startAngleRadians,
                          arc.endAngleRadians, look.getDialStyle(appearance.styleName).ringWidth);
        SliderEx::paint(g);
    }

private:
    Appearance appearance;
};

// Lays the shapes out in rows of eight. Index 10 goes to column 2 of row 1, at x 254 and y 90. The
// picture is 180 px high, so it has room for two rows, or 16 shapes.
void paintShapes(juce::Graphics& g, juce::Component& picture) {
    constexpr int perRow = 8, cellWidth = 127, cellHeight = 90;
    int index = 0;
    for (const auto& [name, shape] : makeDialShapes()) {
        juce::Rectangle cell(index % perRow * cellWidth, index / perRow * cellHeight, 104,
                             cellHeight);
        // Taking 56 px off the top leaves the lower 34 px of the cell for the caption.
        const auto centre = cell.removeFromTop(56).getCentre();
        // A shape with a radius of one unit becomes 46 px wide, within the 56 px set aside for it.
        const auto place = juce::AffineTransform::scale(23.0f).translated(centre);
        g.setColour(picture.findColour(Colour::containerFG));
        g.fillPath(shape, place);
        g.setColour(picture.findColour(Colour::textSecondary));
        // The transform applies to the path before it is stroked, so the outline stays 1 px wide
        // and is not scaled by 23.
        g.strokePath(shape, juce::PathStrokeType(1.0f), place);
        drawCaption(g, picture, name, cell);
        ++index;
    }
}

} // namespace

std::unique_ptr<Sheet> makeDialsSheet() {
    auto sheet = std::make_unique<Sheet>(document);
    sheet->addHeading("styles", "Dial styles");
    sheet->addHeading("states", "States");
    sheet->addHeading("bodies", "Body shapes");
    sheet->addHeading("bars", "Bar sliders");
    sheet->addPicture("shapes", paintShapes);

    int count = 0;
    for (const char* style :
         {"header", "macros", "routing", "routingNonMod", "layerOverview", "layerMix", "modifiers",
          "mod", "editor", "editorNonMod", "retro", "panel"}) {
        // Counting up before use makes the ids start at 1, as in the document, and gives the dials
        // values from 8 to 96, so that each stands at another angle.
        const auto id = "style" + juce::String(++count);
        sheet->add<SampleDial>(id, Dial::Appearance{style}, 0.0, 8.0 * count);
        sheet->label(id, style);
    }

    // Flags left out of a row are false. The last row has to write out isDropTarget to reach
    // isDisabled.
    const struct {
        const char* caption;
        double minimum, value;
        float modulation;
        bool isDropTarget, isDisabled;
    } states[] = {
        {"lowest", 0, 0, 0.0f},
        {"highest", 0, 100, 0.0f},
        {"bipolar", -100, -55, 0.0f},
        {"modulated up", 0, 40, 0.35f},
        {"modulated down", 0, 75, -0.3f},
        {"bipolar, modulated", -100, 30, 0.4f},
        {"drop target", 0, 30, 0.0f, true},
        {"disabled", 0, 60, 0.2f, false, true},
    };
    // Each group numbers its ids from 1 again.
    count = 0;
    for (const auto& state : states) {
        const auto id = "state" + juce::String(++count);
        auto& dial = sheet->add<SampleDial>(
            id, Dial::Appearance{"editor", 0.0, state.modulation, state.isDropTarget},
            state.minimum, state.value);
        dial.setEnabled(!state.isDisabled);
        sheet->label(id, state.caption);
    }

    const struct {
        const char* caption;
        double minimum, value;
        bool isDisabled;
    } bars[] = {
        {"value", 0, 30},
        {"near the top", 0, 85},
        {"bipolar, below 0", -100, -60},
        {"bipolar, above 0", -100, 45},
        {"disabled", 0, 60, true},
    };
    count = 0;
    for (const auto& row : bars) {
        const auto id = "bar" + juce::String(++count);
        auto& bar = sheet->add<SliderEx>(id);
        bar.setSliderStyle(juce::Slider::LinearBar);
        bar.setRange(row.minimum, 100.0, 1.0);
        bar.setValue(row.value);
        bar.setEnabled(!row.isDisabled);
        sheet->label(id, row.caption);
        // Colours set on the slider itself take precedence over those of the look and feel.
        bar.setColour(juce::Slider::trackColourId, juce::Colour(0xff7594ff));
        bar.setColour(juce::Slider::backgroundColourId, juce::Colour(0xff202730));
        bar.setColour(juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    }
    return sheet;
}

} // namespace Kivo::gallery
