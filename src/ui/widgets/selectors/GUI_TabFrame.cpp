/*
 * Fills a panel whose outline runs up around the active tab, so that the two look like one piece.
 * Tabs are registered with addTab and stay owned by others; the frame listens to them until it is
 * destroyed. Each paint finds the active tab again and builds the outline from its current bounds,
 * so nothing about the shape is cached.
 */
#include "ui/widgets/selectors/GUI_TabFrame.h"

#include <cmath>
#include <vector>

namespace Kivo {
namespace {

constexpr float handleShare = 0.55f; // of the cut, for the control points of a corner's curve

// Two equal points give a zero vector instead of a division by zero, so an edge without length
// adds nothing to a corner.
juce::Point<float> unit(juce::Point<float> from, juce::Point<float> to) {
    const float length = from.getDistanceFrom(to);
    return length > 0.0f ? (to - from) / length : juce::Point<float>();
}

// A radius of 0 or less leaves the corner sharp.
struct RoundedCorner {
    juce::Point<float> at;
    float radius;
};

/// A closed outline through the corners, each rounded by its radius with cubic curves: the
/// incoming edge is cut back by at most the radius, the outgoing one by at most half its length.
juce::Path makeRoundedOutline(juce::Point<float> start, const std::vector<RoundedCorner>& corners) {
    juce::Path path;
    path.startNewSubPath(start);
    // Where the outline has got to: the end of the last curve, not the last corner. The next
    // incoming edge is measured from here, so it counts only what the last curve left over.
    auto entered = start;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto corner = corners[i].at;
        // The last corner leads back to the start, which is not rounded itself.
        const auto next = i + 1 < corners.size() ? corners[i + 1].at : start;
        const float radius = corners[i].radius;
        if (radius <= 0.0f) {
            path.lineTo(corner);
            entered = corner;
            continue;
        }
        // On an edge of 10 between two corners of radius 8, the first curve takes min(8, 10 / 2) =
        // 5 and the second the remaining 5, so they meet but do not overlap.
        const float cutIn = std::min(radius, entered.getDistanceFrom(corner));
        const float cutOut = std::min(radius, corner.getDistanceFrom(next) / 2);
        const auto in = unit(entered, corner), out = unit(corner, next);
        const auto from = corner - in * cutIn, to = corner + out * cutOut;
        path.lineTo(from);
        // Both control points lie on the edges, so the curve joins them without a kink. At a right
        // angle with equal cuts, a share of about 0.55 comes close to a quarter circle.
        path.cubicTo(from + in * (handleShare * cutIn), to - out * (handleShare * cutOut), to);
        entered = to;
    }
    path.lineTo(start);
    path.closeSubPath();
    return path;
}

} // namespace

GUI_TabFrame::GUI_TabFrame(const juce::String& name) : Component(name) {}

GUI_TabFrame::~GUI_TabFrame() {
    // A button may outlive the frame and would then call a destroyed listener; one that is already
    // gone gives null and is skipped.
    for (auto& tab : tabs)
        if (auto* button = tab.getComponent()) {
            button->removeListener(this);
            button->removeComponentListener(this);
        }
}

void GUI_TabFrame::addTab(juce::Button& tab) {
    tab.addListener(this);
    tab.addComponentListener(this);
    tabs.emplace_back(&tab);
    repaint();
}

// A hidden tab does not count even when it is on. If several are on, the one added first wins.
juce::Button* GUI_TabFrame::getActiveTab() const {
    for (const auto& tab : tabs)
        if (auto* button = tab.getComponent();
            button != nullptr && button->isVisible() && button->getToggleState())
            return button;
    return nullptr;
}

juce::Path GUI_TabFrame::getOutline() const {
    const auto b = getLocalBounds().toFloat();
    const auto* active = getActiveTab();
    if (active == nullptr) {
        juce::Path panel;
        panel.addRoundedRectangle(b, panelCornerSize);
        return panel;
    }
    // Converts the tab's bounds to this component's coordinates, so the tab need not be a child of
    // the frame.
    const auto tab = getLocalArea(active, active->getLocalBounds()).toFloat();
    // The panel's top edge lies below the tab's bottom by the gap, and the outline spans that gap
    // at the tab's width.
    const float top = tab.getBottom() + float(gap);
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    // Runs clockwise from the middle of the left side, where the unrounded start falls on a
    // straight line. With a tab flush with the left side, the first two corners coincide, the edge
    // between them has no length, and the side runs straight up into the tab.
    return makeRoundedOutline({x, y + h / 2}, {{{x, top}, panelCornerSize},
                                               {{tab.getX(), top}, tabCornerSize},
                                               {{tab.getX(), tab.getY()}, tabCornerSize},
                                               {{tab.getRight(), tab.getY()}, tabCornerSize},
                                               {{tab.getRight(), top}, tabCornerSize},
                                               {{x + w, top}, panelCornerSize},
                                               {{x + w, y + h}, panelCornerSize},
                                               {{x, y + h}, panelCornerSize}});
}

void GUI_TabFrame::paint(juce::Graphics& g) {
    g.setColour(greyedUnless(isEnabled(), findColour(colourId, true)));
    g.fillPath(getOutline());
}

} // namespace Kivo
