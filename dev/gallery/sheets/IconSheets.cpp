// Every icon, large and at 16 pixels: the embedded ones, the inline ones and the assets.

#include "base/product/Resources.h"
#include "gallery/Sheet.h"
#include "services/images/SvgIcons.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"

namespace Kivo::gallery {
namespace {

// Draws grids of named icons, with each icon at two sizes in its cell. Three factories collect
// icons from different sources and reduce each one to a caption and a drawing function, so that
// makeSheet() can lay out and paint them without knowing where they came from. The drawing
// functions run at paint time, long after the factories have returned, and so carry their own
// copies of what they need.
constexpr char document[] = R"json({ "components": [
    { "id": "icons", "x": 30, "y": 60, "w": "parW - 60", "h": "parH - 70" },
    { "id": "heading", "x": 56, "y": 24, "w": 320, "h": 20 }
] })json";

struct Icon {
    juce::String name;
    std::function<void(juce::Graphics&, juce::Rectangle<float>)> draw;
};

// The icon string is copied into the closure, because the reference would be dead by the time of
// painting. The path is requested anew for the area given, so one closure serves both sizes.
Icon makeOutline(const juce::String& name, const juce::String& icon) {
    return {name, [icon](auto& g, auto area) { g.fillPath(getIconImage(icon, 0, area)); }};
}

/// Cursors and the product's logo have two colours, which their users replace.
Icon makeTwoColoured(const juce::String& file) {
    // Shared ownership lets the closure be copied, which std::function demands; copies of the Icon
    // then draw the same recoloured drawing.
    const std::shared_ptr drawing = loadIconDrawable(file);
    // The order matters: black has to be replaced before magenta becomes black. The other way
    // round, the magenta parts would turn black and then take the orange meant for the black ones.
    drawing->replaceColour(juce::Colours::black, juce::Colour(0xfffc8152));
    drawing->replaceColour(juce::Colours::magenta, juce::Colours::black);
    drawing->replaceColour(juce::Colours::lime, juce::Colours::white);
    return {file, [drawing](auto& g, auto area) {
                drawing->drawWithin(g, area, juce::RectanglePlacement::centred, 1.0f);
            }};
}

std::unique_ptr<Sheet> makeSheet(const char* heading, std::vector<Icon> icons, int perRow) {
    auto sheet = std::make_unique<Sheet>(document);
    sheet->addHeading("heading", heading);
    // Captures by value, so the picture keeps its own copy of the icons after this function's
    // parameters are gone.
    sheet->addPicture("icons", [=](juce::Graphics& g, juce::Component& grid) {
        const int count = static_cast<int>(icons.size());
        const int width = grid.getWidth() / perRow;
        // The division rounds up so that a partly filled last row gets its space: 20 icons at 9 a
        // row give (20 + 8) / 9 = 3 rows. The list must hold at least one icon, as none would give
        // zero rows to divide by.
        const int height = grid.getHeight() / ((count + perRow - 1) / perRow);
        for (int i = 0; i < count; ++i) {
            const auto& icon = icons[static_cast<size_t>(i)];
            // Fills row by row. At 9 a row, icon 11 lands in column 2 of row 1, both counted from
            // 0.
            juce::Rectangle cell(i % perRow * width, i / perRow * height, width, height);
            // The 62 pixels hold the large icon of 36, a gap of 10 and the small one of 16. The
            // small one sits on the large one's bottom edge, and what is left of the cell below
            // takes the caption.
            auto pair = cell.removeFromTop(48).withSizeKeepingCentre(62, 36).toFloat();
            g.setColour(grid.findColour(Colour::text));
            icon.draw(g, pair.removeFromLeft(36.0f));
            icon.draw(g, pair.removeFromRight(16.0f).removeFromBottom(16.0f));
            drawCaption(g, grid, icon.name.replaceCharacters("_/", "  "), cell.reduced(2, 0));
        }
    });
    return sheet;
}

} // namespace

std::unique_ptr<Sheet> makeEmbeddedIconsSheet() {
    std::vector<Icon> icons;
    for (const auto& resource : getResourcesWithExtension(".svg")) {
        const juce::String file(resource.fileName);
        const bool hasTwoColours = file.startsWith("cursor") || file == "l5.svg";
        icons.push_back(hasTwoColours ? makeTwoColoured(file) : makeOutline(file, file));
        // Shortens the caption only, "l5.svg" to "l5"; the closure made above still holds the full
        // file name.
        icons.back().name = file.upToLastOccurrenceOf(".", false, false);
    }
    auto sheet = makeSheet("Embedded icons, cursors and logos", std::move(icons), 9);

    const auto* png = findResource("Lumar.png");
    auto& logo = sheet->add<juce::ImageComponent>("logo");
    logo.setImage(juce::ImageFileFormat::loadFrom(png->data, png->size));
    // The layout document has no "logo" entry, so the bounds are set by hand.
    logo.setBounds(760, 600, 254, 48);
    return sheet;
}

std::unique_ptr<Sheet> makeInlineIconsSheet() {
    std::vector<Icon> icons;
    // The caption is the part between the first colon and the first slash, so a string of the form
    // "a:b/c" is captioned "b". The whole string still goes to the drawing function.
    for (const juce::String icon : Icons::getInlineIcons())
        icons.push_back(makeOutline(
            icon.upToFirstOccurrenceOf("/", false, false).fromFirstOccurrenceOf(":", false, false),
            icon));
    return makeSheet("Inline icons", std::move(icons), 10);
}

std::unique_ptr<Sheet> makeAssetIconsSheet() {
    std::vector<Icon> icons;
    for (const auto& asset : getEmbeddedAssets()) {
        const juce::String path(asset.fileName);
        if (!path.endsWith(".svg"))
            continue;
        // Drops the leading folder and the four characters of ".svg": "set/arrow.svg" becomes
        // "arrow". The same shortened name is used to fetch the icon when painting.
        const auto name = path.fromFirstOccurrenceOf("/", false, false).dropLastCharacters(4);
        // Decided once from the SVG source. A path that is meant as a line encloses no useful
        // area, so it is stroked; filling it would give a blot or nothing.
        const bool isOpenLine = asset.text().find("fill=\"none\"") != std::string_view::npos;
        icons.push_back({name, [=](auto& g, auto area) {
                             const auto& outline = getAssetSvgIcon(name, 0, area);
                             if (isOpenLine)
                                 g.strokePath(outline, juce::PathStrokeType(1.0f));
                             else
                                 g.fillPath(outline);
                         }});
    }
    return makeSheet("Icon assets", std::move(icons), 10);
}

} // namespace Kivo::gallery
