// Pop-up menus as the look-and-feel draws them, tooltips and text bubbles.

#include "gallery/Sheet.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/views/PopupComponent.h"

namespace Kivo::gallery {
namespace {

// Three painters call the look-and-feel's own drawing methods with sample data, so that no menu
// has to be opened and no mouse has to hover to see them. paintMenu and paintColumns each fill
// arrays of Item, draw the background and pass the rows to paintItems, which stacks them from the
// top. The bubbles are real components instead: MenusSheet creates them in onShown, as children of
// the "bubbles" picture. That picture's painter and the bubbles read the same rectangles from
// targets(), so each bubble points at a shape that is drawn.
constexpr char menusDocument[] = R"json({ "components": [
    { "id": "menu", "x": 56, "y": 70, "w": 260, "h": 250 },
    { "id": "columns", "x": "prevR + 50", "y": "prevY", "w": 420, "h": 190 },
    { "id": "tooltip", "x": 56, "y": 470, "w": 340, "h": 120 },
    { "id": "bubbles", "x": "prevR + 60", "y": 440, "w": 560, "h": 240 },
    { "id": "menus", "macro": "above(menu)" },
    { "id": "multi", "macro": "above(columns)" },
    { "id": "tips", "macro": "above(tooltip)" },
    { "id": "speech", "x": "getX('bubbles')", "y": 440, "w": 320, "h": 20 }
] })json";

// The defaults describe a plain, active row, so an array names just what differs. Designated
// initialisers must follow the order of declaration: moving shortcut above active, for one, would
// stop "Paste settings" from compiling.
struct Item {
    const char* text = "";
    bool separator = false, active = true, highlighted = false, ticked = false, subMenu = false;
    const char* shortcut = "";
    const char* icon = nullptr;
    bool header = false;
};

// These fill the pictures exactly. The menu has a header, eight items and a separator of half
// height: 26 + 8 * 24 + 12 = 230, which is its 250 pixels less a border at top and bottom. Each
// column takes 26 + 6 * 24 = 170 of 190. Another row needs a taller box in the document.
constexpr int itemHeight = 24, headerHeight = 26, border = 10; // pixels

// The area is taken by value and eaten from the top row by row, so the caller's rectangle stays
// whole.
void paintItems(juce::Graphics& g, LookAndFeel& look, juce::Rectangle<int> area,
                std::span<const Item> items) {
    for (const auto& item : items) {
        const int height = item.header      ? headerHeight
                           : item.separator ? itemHeight / 2
                                            : itemHeight;
        // Once the area is used up, this gives a row cut short or of no height, so surplus items
        // vanish without an error.
        const auto row = area.removeFromTop(height);
        if (item.header) {
            look.drawPopupMenuSectionHeader(g, row, item.text);
            continue;
        }
        // Owned here for one row; the draw call below borrows the pointer, which is null for an
        // item without an icon.
        std::unique_ptr<juce::Drawable> icon;
        if (item.icon != nullptr) {
            auto path = std::make_unique<juce::DrawablePath>();
            path->setPath(getIconImage(item.icon, 0, {0.0f, 0.0f, 16.0f, 16.0f}));
            path->setFill(look.findColour(juce::PopupMenu::textColourId));
            icon = std::move(path);
        }
        // An item is drawn as if its row began at (0, 0), so the origin moves to the row first.
        // The first item below the header in paintMenu sits at y = 10 + 26 = 36. Without the
        // restore, the offsets would add up from row to row. Headers take their place from the row
        // itself and skip this.
        g.saveState();
        g.setOrigin(row.getPosition());
        look.drawPopupMenuItem(g, row.withPosition(0, 0), item.separator, item.active,
                               item.highlighted, item.ticked, item.subMenu, item.text,
                               item.shortcut, icon.get(), nullptr);
        g.restoreState();
    }
}

void paintMenu(juce::Graphics& g, juce::Component& picture) {
    // The cast to a reference throws std::bad_cast if the picture has a look-and-feel of another
    // class.
    auto& look = dynamic_cast<LookAndFeel&>(picture.getLookAndFeel());
    look.drawPopupMenuBackground(g, picture.getWidth(), picture.getHeight());
    const Item items[] = {
        {.text = "Filter type", .header = true},
        {.text = "Lowpass 24", .ticked = true},
        {.text = "Bandpass 12", .highlighted = true},
        {.text = "Comb", .subMenu = true},
        {.text = "Formant", .active = false},
        {.separator = true},
        {.text = "Copy settings", .shortcut = "Ctrl+C", .icon = Icons::boreal_solid_bookmark},
        {.text = "Paste settings", .active = false, .shortcut = "Ctrl+V"},
        {.text = "Favourite slope", .ticked = true, .subMenu = true},
        {.text = "Reset to default", .icon = Icons::boreal_solid_undo},
    };
    // Only the top and bottom are inset, so a highlighted row can span the full width.
    paintItems(g, look, picture.getLocalBounds().reduced(0, border), items);
}

void paintColumns(juce::Graphics& g, juce::Component& picture) {
    auto& look = dynamic_cast<LookAndFeel&>(picture.getLookAndFeel());
    look.drawPopupMenuBackground(g, picture.getWidth(), picture.getHeight());
    auto area = picture.getLocalBounds().reduced(0, border);
    // The 4 pixels are the separator's: (420 - 4) / 2 = 208 for each column, with the separator
    // from x = 208 and the right column from 212.
    const int columnWidth = (area.getWidth() - 4) / 2;
    const Item left[] = {{.text = "Categories", .header = true},
                         {.text = "Bass"},
                         {.text = "Keys", .ticked = true},
                         {.text = "Pads", .highlighted = true},
                         {.text = "Plucks"},
                         {.text = "Sequences"},
                         {.text = "Textures"}};
    const Item right[] = {{.text = "Character", .header = true},
                          {.text = "Analog"},
                          {.text = "Bright"},
                          {.text = "Dark", .ticked = true},
                          {.text = "Evolving"},
                          {.text = "Soft", .active = false},
                          {.text = "Wide"}};
    // Each call cuts its strip off the area, so left column, separator and right column have to be
    // taken in this order; the right one gets what remains.
    paintItems(g, look, area.removeFromLeft(columnWidth), left);
    const auto separator = area.removeFromLeft(4);
    look.drawPopupMenuColumnSeparatorWithOptions(g, separator, juce::PopupMenu::Options());
    paintItems(g, look, area, right);
}

void paintTooltip(juce::Graphics& g, juce::Component& picture) {
    auto& look = dynamic_cast<LookAndFeel&>(picture.getLookAndFeel());
    const juce::String tip =
        "Cutoff frequency of the first filter\n#Drag with Shift for fine steps";
    // Asked only for the size that the text needs; the position is ignored and the 1000 pixel
    // square is just ample room.
    const auto bounds = look.getTooltipBounds(tip, {0, 0}, {0, 0, 1000, 1000});
    g.saveState();
    g.setOrigin({0, 0});
    look.drawTooltip(g, tip, bounds.getWidth(), bounds.getHeight());
    g.restoreState();
}

class MenusSheet final : public Sheet {
public:
    MenusSheet() : Sheet(menusDocument) {
        addHeading("menus", "Pop-up menu");
        addHeading("multi", "Columns");
        addHeading("tips", "Tooltip");
        addHeading("speech", "Bubbles");
        addPicture("menu", paintMenu);
        addPicture("columns", paintColumns);
        addPicture("tooltip", paintTooltip);
        auto& stage = addPicture("bubbles", [](juce::Graphics& g, juce::Component& area) {
            g.setColour(area.findColour(Colour::containerFG));
            for (const auto& target : targets())
                g.fillRoundedRectangle(target.toFloat(), 4.0f);
        });
        // Capturing the reference binds to the picture itself and not to the constructor's local
        // name, so it still holds when onShown runs later.
        onShown = [this, &stage] {
            const char* texts[] = {"zoom: 150%", "Drop a sample here\nto replace the oscillator",
                                   "Hold Shift\nfor fine steps"};
            // One permitted side each, so that the bubble can't choose another. Texts, placements
            // and targets are matched by index, and a new bubble needs an entry in all three.
            const int placements[] = {juce::BubbleComponent::left, juce::BubbleComponent::above,
                                      juce::BubbleComponent::below};
            for (size_t i = 0; i < std::size(texts); ++i) {
                auto& bubble = *bubbles.add(std::make_unique<PopupComponent>(stage, false));
                stage.addAndMakeVisible(bubble);
                bubble.setAllowedPlacement(placements[i]);
                bubble.setColour(juce::BubbleComponent::backgroundColourId,
                                 findColour(Colour::containerBG));
                bubble.setColour(juce::BubbleComponent::outlineColourId, findColour(Colour::line2));
                bubble.setText(targets()[i], texts[i]);
            }
        };
    }

    ~MenusSheet() override { bubbles.clear(); }

private:
    // Placed in the 560 by 240 stage to leave room on the side where the bubble goes: 250 pixels
    // left of the first, 150 above the second and 160 below the third.
    static std::array<juce::Rectangle<int>, 3> targets() {
        return {juce::Rectangle(250, 40, 60, 30), {60, 150, 60, 30}, {400, 50, 60, 30}};
    }

    // Owns the bubbles, while the stage merely shows them as children.
    juce::OwnedArray<PopupComponent> bubbles;
};

} // namespace

std::unique_ptr<Sheet> makeMenusSheet() {
    return std::make_unique<MenusSheet>();
}

} // namespace Kivo::gallery
