/*
 * Fits the fixed-size panel into whatever room the page has by a transform alone, so the panel
 * keeps its own coordinates. Resizing sets that transform, and the painting derives the panel's
 * area and corner size from it. The surroundings and rounded corners are painted after the
 * children, since they must cover the panel's square corners. Without room the panel is hidden and
 * the page becomes a plain fill.
 */
#include "ui/pages/retro/GUI_RetroWrapper.h"

#include "base/files/Paths.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/retro/GUI_Retro.h"
#include "ui/skin/LumarLookAndFeel.h"

#include <cmath>

namespace {

constexpr float outlineWidth = 2.0f;

} // namespace

GUI_RetroWrapper::GUI_RetroWrapper(GUI_Retro& retroPanel, GUI_RetroLookAndFeel& retroLook)
    : SkinSupport("Z5 Izuzu", GUI_Retro::designWidth, GUI_Retro::designHeight), panel(retroPanel),
      look(retroLook) {
    setLookAndFeel(&look);
}

GUI_RetroWrapper::~GUI_RetroWrapper() {
    // The look belongs to someone else, so the component drops its pointer before its base classes
    // go.
    setLookAndFeel(nullptr);
}

void GUI_RetroWrapper::loadSkinDefinitions() {
    loadDefinitions(look);
    applyColours(look);
    applyDerivedColours(look);
}

juce::String GUI_RetroWrapper::getDataFolder() {
    return Kivo::Paths::libraryFolder().getFullPathName();
}

void GUI_RetroWrapper::resized() {
    const auto source = panel.getLocalBounds().toFloat();
    const auto destination = getLocalBounds().toFloat().reduced(float(margin));
    const bool empty = destination.getWidth() <= 0.0f || destination.getHeight() <= 0.0f;
    // An empty page would make the transform singular; the panel then waits for room.
    panel.setVisible(!empty);
    if (empty)
        return;
    // The smaller ratio wins. A page of 1000 x 600 leaves 986 x 586 inside the margin; 986 / 1693
    // = 0.582 is below 586 / 960 = 0.610, so the panel becomes 986 x 559, centred in height.
    panel.setTransform(juce::RectanglePlacement(juce::RectanglePlacement::centred)
                           .getTransformToFit(source, destination));
}

juce::Rectangle<float> GUI_RetroWrapper::getPanelArea() const {
    // getBounds() leaves a component's own transform out, so it is applied here.
    auto area = panel.getBounds().toFloat();
    area = area.transformedBy(panel.getTransform());
    return area;
}

void GUI_RetroWrapper::paint(juce::Graphics& g) {
    const auto secondary = findColour(Kivo::Colour::secondary, true);
    if (!panel.isVisible()) {
        g.fillAll(secondary);
        return;
    }
    g.setColour(secondary);
    g.drawRect(getLocalBounds().toFloat(), outlineWidth);
}

void GUI_RetroWrapper::paintOverChildren(juce::Graphics& g) {
    if (!panel.isVisible())
        return;
    {
        // The user skin's overlay lies over the panel, at the panel's own size.
        const juce::Graphics::ScopedSaveState state(g);
        g.addTransform(panel.getTransform());
        SkinSupport::paintOverChildren(g);
    }

    const auto area = getPanelArea();
    const float minX = area.getX(), minY = area.getY();
    const float maxX = area.getRight(), maxY = area.getBottom();

    juce::Path frame;
    juce::RectangleList<float> around;
    if (getWidth() > 0 && getHeight() > 0)
        around.add(getLocalBounds().toFloat());
    // What remains is the strips between the page's edge and the panel.
    around.subtract(area);
    for (const auto& rectangle : around)
        frame.addRectangle(rectangle);

    // The panel is visible only with room, so its scale is above 0.
    const float r = cornerRadius / std::sqrt(std::abs(panel.getTransform().getDeterminant()));
    // From the corner along one edge, then a curve back to the other edge with the corner as
    // control point: this fills the sliver outside the rounding. At a scale of 0.582, r is 12 /
    // 0.582 = 20.6.
    const auto corner = [&frame](juce::Point<float> at, juce::Point<float> alongX,
                                 juce::Point<float> alongY) {
        frame.startNewSubPath(at);
        frame.lineTo(alongX);
        frame.quadraticTo(at, alongY);
        frame.closeSubPath();
    };
    corner({minX, minY}, {minX + r, minY}, {minX, minY + r});
    corner({maxX, minY}, {maxX - r, minY}, {maxX, minY + r});
    corner({maxX, maxY}, {maxX - r, maxY}, {maxX, maxY - r});
    corner({minX, maxY}, {minX + r, maxY}, {minX, maxY - r});

    g.setColour(findColour(Kivo::Colour::secondary, true));
    g.fillPath(frame);
}
