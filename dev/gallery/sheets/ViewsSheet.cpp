// The item grid, the Markdown viewer, a viewport with a fading scroll bar and the focus frame.

#include "gallery/Sheet.h"
#include "ui/graphics/Dial.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/views/FocusHighlighter.h"
#include "ui/views/GridView.h"
#include "ui/views/Markdown.h"
#include "ui/views/ViewportEx.h"

namespace Kivo::gallery {
namespace {

// The ids have to match those passed to add and addHeading in the sheet's constructor. The "prev"
// expressions depend on the order of the entries: markdown follows grid, so its left edge is 56 +
// 380 + 40 = 476.
constexpr char viewsDocument[] = R"json({ "components": [
    { "id": "grid", "x": 56, "y": 70, "w": 380, "h": 290 },
    { "id": "markdown", "x": "prevR + 40", "y": "prevY", "w": 570, "h": 290 },
    { "id": "list", "x": 56, "y": 440, "w": 380, "h": 230 },
    { "id": "frames", "x": "prevR + 40", "y": "prevY", "w": 570, "h": 230 },
    { "id": "tiles", "macro": "above(grid)" },
    { "id": "text", "macro": "above(markdown)" },
    { "id": "scrolling", "macro": "above(list)" },
    { "id": "focus", "macro": "above(frames)" }
] })json";

// The text exercises what the viewer's style sets below: three heading levels, body text and a
// rule. It also has a bullet that continues on a second line and a numbered item. It starts right
// after the delimiter so that the first line is the heading.
constexpr char history[] = R"md(# Version history
## 5.1.6
* Skins recolour an open window when their files change
* Layer names follow the
  preset that is loaded
1. Faster start-up with large libraries
---
### 5.1.5
Dialogs keep the keyboard while they are open, and the search field remembers the last ten terms.)md";

/// Folder tiles as the librarian shows them.
class Tiles final : public GridViewModel {
public:
    int getNumItems() override { return static_cast<int>(std::size(names)); }
    // Reuses the tile it is given where it can, and otherwise creates one. The index is not
    // checked and must be below getNumItems().
    juce::Component* refreshComponentForItem(int index, bool isSelected,
                                             juce::Component* existing) override {
        auto* tile = dynamic_cast<Tile*>(existing);
        if (tile == nullptr) {
            // Reached with null, where delete does nothing, or with a component of another type,
            // which this method has to free because it returns a different one.
            delete existing;
            tile = new Tile;
            tile->setSize(112, 64);
        }
        tile->name = names[index];
        tile->selected = isSelected;
        // A reused tile may now stand for another item, and its name and selection are plain
        // fields that do not trigger a repaint themselves.
        tile->repaint();
        return tile;
    }

private:
    struct Tile final : juce::Component {
        // Lets clicks pass through the tile to the grid behind it, which handles the selection.
        Tile() { setInterceptsMouseClicks(false, false); }
        void paint(juce::Graphics& g) override {
            // A tile of 112 by 64 is drawn as 104 by 56, which leaves a gap between neighbours.
            // The text is inset by 8 more, to 88 by 40.
            const auto area = getLocalBounds().reduced(4).toFloat();
            fillRoundedRectangle(
                g, findColour(selected ? Colour::browserBackgroundSelected : Colour::containerFG),
                area, 6.0f);
            g.setColour(findColour(selected ? Colour::browserTextSelected : Colour::text));
            g.setFont(getFontFor(*this, FontStyle::folders));
            g.drawFittedText(name, area.reduced(8.0f).toNearestInt(),
                             juce::Justification::bottomLeft, 2);
        }
        juce::String name;
        bool selected = false;
    };

    static constexpr const char* names[] = {"Bass",   "Keys",    "Pads",  "Plucks",
                                            "Leads",  "Arps",    "Drums", "Textures",
                                            "Vocals", "Strings", "Brass", "Organs"};
};

/// A long column of rows to scroll through.
struct Rows final : juce::Component {
    void paint(juce::Graphics& g) override {
        constexpr int rowHeight = 28;
        g.setFont(getFontFor(*this, FontStyle::normal));
        // Runs until a row would start below the bottom edge, so a last partial row is still
        // drawn. At a height of 840 that gives exactly 30 rows.
        for (int i = 0; i * rowHeight < getHeight(); ++i) {
            const juce::Rectangle row(0, i * rowHeight, getWidth(), rowHeight);
            if (i % 2 == 0) {
                g.setColour(findColour(Colour::containerFG));
                g.fillRect(row);
            }
            g.setColour(findColour(Colour::text));
            g.drawText("Modulation slot " + juce::String(i + 1), row.reduced(12, 0),
                       juce::Justification::centredLeft);
        }
    }
};

/// A knob and a button with the keyboard focus frame around each.
class Frames final : public juce::Component, private juce::Timer {
public:
    Frames() {
        button.setButtonText("Randomise");
        addAndMakeVisible(button);
        addAndMakeVisible(knob);
        knob.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        // Both focus frames are given this component as their target, which holds the two
        // controls.
        for (auto* frame : {&buttonFrame, &knobFrame})
            frame->setTarget(*this);
    }

    // The controls are placed before frame() is called, so that the frames are told about controls
    // that already have their bounds.
    void resized() override {
        button.setBounds(70, 90, 150, 34);
        knob.setBounds(360, 70, 74, 74);
        frame();
        // The frames hear the real focus too, which the windows of earlier sheets move as they
        // go, so they are pointed back at their controls until the sheet goes.
        constexpr int reframeMs = 20;
        startTimer(reframeMs);
    }

    // Only one component can hold the keyboard focus, so each frame is told by hand that its own
    // control has it. That way both are visible together.
    void frame() {
        buttonFrame.globalFocusChanged(&button);
        knobFrame.globalFocusChanged(&knob);
    }

    void timerCallback() override { frame(); }

    void paint(juce::Graphics& g) override {
        fillRoundedRectangle(g, findColour(Colour::containerFG).withMultipliedAlpha(0.5f),
                             getLocalBounds().toFloat(), 6.0f);
    }

    // setColour stores a fixed colour in the button, so the colours have to be fetched again
    // whenever the look changes.
    void lookAndFeelChanged() override {
        button.setColour(juce::TextButton::buttonColourId, findColour(Colour::containerFG));
        button.setColour(juce::TextButton::textColourOffId, findColour(Colour::text));
    }

private:
    struct Knob final : juce::Slider, Dial {
        Appearance getDialAppearance() const override { return {.styleName = "editor"}; }
    };

    juce::TextButton button;
    Knob knob;
    // Declared after the button and the knob, so the frames are destroyed before the controls they
    // were pointed at.
    FocusHighlighter buttonFrame, knobFrame;
};

class ViewsSheet final : public Sheet {
public:
    ViewsSheet() : Sheet(viewsDocument) {
        addHeading("tiles", "Item grid");
        addHeading("text", "Markdown");
        addHeading("scrolling", "Fading scroll bar");
        addHeading("focus", "Keyboard focus");

        auto& grid = add<GridView>("grid", "folders", &tiles);
        grid.setMultipleSelectionEnabled(true);
        grid.setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
        auto& viewer = add<MarkdownViewerComponent>("markdown", history);
        auto& list = add<ViewportEx>("list");
        // 30 rows of 28 pixels make 840, far more than the 230 of the viewport. The 28 has to
        // match rowHeight in Rows::paint.
        rows.setSize(380, 28 * 30);
        // With false the viewport does not delete the rows, which are a member of this sheet.
        list.setViewedComponent(&rows, false);
        list.setOverlayScrollBars(true);
        add<Frames>("frames");

        // Colours and fonts can depend on the parents' look, so they are fetched when the sheet is
        // shown and not in the constructor. The captured references require the three views to
        // live as long as this callback.
        onShown = [this, &grid, &viewer, &list] {
            // The grid reads its items first, so that there is something to select.
            grid.updateContent();
            grid.selectRange(2, 4);
            MarkdownViewerComponent::Style style;
            style.font = getFontFor(*this, FontWeight::regular, 14.0f);
            style.textColour = findColour(Colour::textSecondary);
            style.heading1Colour = style.heading2Colour = findColour(Colour::text);
            style.heading3Colour = findColour(Colour::accent);
            style.ruleColour = findColour(Colour::line2);
            style.cornerRadius = 6.0f;
            viewer.setStyle(style);
            // Scrolls to a spot between rows: 120 is 8 pixels into the fifth row, which starts at
            // 112, so the list is visibly scrolled.
            list.setViewPosition(0, 120);
            // The bar may be absent, hence the check. Its opacity is set to the shown level so
            // that the sample displays the bar instead of a faded one.
            if (auto* bar = list.getOverlayScrollBar(true)) {
                bar->setColour(juce::ScrollBar::thumbColourId, findColour(Colour::scrollbarThumb));
                bar->setAlpha(AutoFadeScrollBar::shownAlpha);
            }
        };
    }

    // Takes the rows out of the viewport before this member is destroyed. It relies on the rows
    // still having a parent, as the pointer is used without a check.
    ~ViewsSheet() override { rows.getParentComponent()->removeChildComponent(&rows); }

private:
    Tiles tiles;
    Rows rows;
};

} // namespace

std::unique_ptr<Sheet> makeViewsSheet() {
    return std::make_unique<ViewsSheet>();
}

} // namespace Kivo::gallery
