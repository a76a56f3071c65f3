/*
 * Keeps the children of a gallery page under string ids, gives the layout document the job of
 * placing them at each resize, and paints the background and captions. The id is stored on the
 * child as its "layoutID" property, and painting reads it back to look up the caption. Captions
 * are placed from the bounds a child has when the sheet paints, so they follow the layout.
 */
#include "gallery/Sheet.h"

#include "base/product/Resources.h"
#include "ui/graphics/Fonts.h"

namespace Kivo::gallery {
namespace {

// A child whose top is at y 70 gets its heading from 40 to 60, which leaves 10 px between them.
constexpr char macros[] = R"json({ "macros": [
    { "id": "above", "x": "getX('P1')", "y": "getY('P1') - 30", "w": 320, "h": 20 }
] })json";

struct Picture final : juce::Component {
    explicit Picture(Sheet::Painter toPaint) : painter(std::move(toPaint)) {
        // The picture itself lets clicks through to whatever lies behind it.
        setInterceptsMouseClicks(false, true);
    }
    void paint(juce::Graphics& g) override { painter(g, *this); }

    Sheet::Painter painter;
};

} // namespace

Sheet::Sheet(juce::String layoutDocument) : document(std::move(layoutDocument)) {
    setOpaque(true);
}

void Sheet::keep(const juce::String& id, std::unique_ptr<juce::Component> child) {
    child->getProperties().set("layoutID", id);
    // The array takes ownership and returns the raw pointer, which is then made visible.
    addAndMakeVisible(children.add(std::move(child)));
}

juce::Component& Sheet::addPicture(const juce::String& id, Painter painter) {
    return add<Picture>(id, std::move(painter));
}

juce::Component& Sheet::addHeading(const juce::String& id, const juce::String& text) {
    return addPicture(id, [text](juce::Graphics& g, juce::Component& heading) {
        g.setColour(heading.findColour(Colour::text));
        g.setFont(getFontFor(heading, FontStyle::mainNav));
        g.drawText(text.toUpperCase(), heading.getLocalBounds(), juce::Justification::centredLeft);
    });
}

void Sheet::paint(juce::Graphics& g) {
    constexpr int captionWidth = 160, captionHeight = 14, gap = 6;
    g.fillAll(findColour(Colour::background));
    for (const auto* child : children)
        if (const auto found = captions.find(child->getProperties()["layoutID"].toString());
            found != captions.end())
            drawCaption(g, *this, found->second.text,
                        {child->getBounds().getCentreX() - captionWidth / 2,
                         child->getBottom() + gap + found->second.drop, captionWidth,
                         captionHeight});
}

void Sheet::resized() {
    const auto constants = findResource("constants.json")->text();
    using File = LayoutSupport::JsonFile;
    layout.setLayoutInternal({File{"constants.json", std::string(constants)},
                              File{"gallery macros", macros}, File{getName(), document}});
}

void drawCaption(juce::Graphics& g, const juce::Component& component, const juce::String& text,
                 juce::Rectangle<int> area) {
    g.setColour(component.findColour(Colour::textSecondary));
    g.setFont(getFontFor(component, FontStyle::footer));
    // Aligned to the top, so a caption of one line stays close to its child.
    g.drawFittedText(text, area, juce::Justification::centredTop, 2);
}

} // namespace Kivo::gallery
