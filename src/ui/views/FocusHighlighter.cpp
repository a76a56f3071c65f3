/*
 * Keeps a transparent, click-through component over the focused control and paints three rings in
 * it. A focus change moves it into the nearest viewport or the root, sizes it around the control
 * and decides whether it shows. It then listens to the control and all its parents, and each move,
 * resize or change of visibility or enablement runs the same placement again. paint() relies on
 * `tracked` to choose between ellipses and rounded boxes.
 */
#include "ui/views/FocusHighlighter.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Dial.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/LookAndFeel.h"

namespace Kivo {
namespace {

int property(const juce::Component& component, const char* name, int fallback) {
    return component.getProperties().getWithDefault(name, fallback);
}

// Climbs to the nearest viewport, so that the frame is clipped along with the scrolled content, or
// else to the root. If it meets neither, it gives the topmost parent, or null when there is no
// parent.
juce::Component* findHost(juce::Component& focused, juce::Component* root) {
    auto* host = focused.getParentComponent();
    for (auto* c = host; c != nullptr; c = c->getParentComponent()) {
        if (dynamic_cast<juce::Viewport*>(c) != nullptr || c == root)
            return c;
        host = c;
    }
    return host;
}

// The inset counts from the highlighter's own edge, not from the control's. The radius is used for
// boxes only.
struct Ring {
    int colourId;
    int inset;
    float radius;
    float thickness;
};

// Drawn in this order: the outer shade, the inner one, then the ring itself.
constexpr Ring boxRings[] = {{Colour::focusFrameOuter, 4, 8.5f, 4.0f},
                             {Colour::focusFrameInner, 10, 3.0f, 2.0f},
                             {Colour::focusFrame, 8, 5.0f, 2.0f}};
// Ellipse strokes are centred on their inset, so these meet without gaps: 4 to 8, 8 to 10 and 10
// to 12 in from the edge.
constexpr Ring dialRings[] = {{Colour::focusFrameOuter, 6, 0.0f, 4.0f},
                              {Colour::focusFrameInner, 11, 0.0f, 2.0f},
                              {Colour::focusFrame, 9, 0.0f, 2.0f}};

} // namespace

FocusHighlighter::FocusHighlighter() {
    juce::Desktop::getInstance().addFocusChangeListener(this);
    setInterceptsMouseClicks(false, false);
}

FocusHighlighter::~FocusHighlighter() {
    // The components watched can outlive this one and must not keep a pointer to it.
    stopWatching();
    juce::Desktop::getInstance().removeFocusChangeListener(this);
}

void FocusHighlighter::stopWatching() {
    for (auto& component : watched)
        if (auto* c = component.get())
            c->removeComponentListener(this);
    watched.clear();
}

void FocusHighlighter::enablementChanged() {
    // Focus changes are ignored while this is disabled, so it catches up with the current focus
    // here.
    if (isEnabled())
        globalFocusChanged(juce::Component::getCurrentlyFocusedComponent());
}

void FocusHighlighter::globalFocusChanged(juce::Component* focused) {
    if (!isEnabled())
        return;
    bool show = false;
    if (focused != nullptr) {
        auto* host = root != nullptr && (focused == root || root->isParentOf(focused))
                         ? findHost(*focused, root)
                         : nullptr;
        if (host != nullptr) {
            host->addChildComponent(this);
            // Above its siblings, but without taking the focus, which would start this all over.
            toFront(false);
            // Converts through all parents and their transforms, as the host may be several levels
            // up.
            const auto area = host->getLocalArea(focused, focused->getLocalBounds());
            const int pad = property(*focused, "focus", defaultPadding);
            const int l = property(*focused, "focusLeft", 0),
                      r = property(*focused, "focusRight", 0);
            const int t = property(*focused, "focusTop", 0),
                      b = property(*focused, "focusBottom", 0);
            const int margin = frameMargin + pad;
            // With the default padding the margin is 8 + 3 = 11, so a control of 100 by 20 at (50,
            // 40) gets a frame of 122 by 42 at (39, 29). The size is held at zero after each
            // addition: width 10 with focusLeft -40 and focusRight 5 gives 32, then 0, then 5.
            setBounds(area.getX() - margin - l, area.getY() - margin - t,
                      std::max(0, std::max(0, std::max(0, area.getWidth() + 2 * margin) + l) + r),
                      std::max(0, std::max(0, std::max(0, area.getHeight() + 2 * margin) + t) + b));

            auto* container = juce::DragAndDropContainer::findParentDragContainerFor(focused);
            show = !(container != nullptr && container->isDragAndDropActive()) &&
                   focused->isVisible() && focused->isEnabled() && !focused->isOnDesktop() &&
                   focused->getTopLevelComponent() == getTopLevelComponent() &&
                   focused->getName() != "Options" &&
                   static_cast<bool>(
                       focused->getProperties().getWithDefault("enableFocusHighlighter", true)) &&
                   dynamic_cast<juce::TextEditor*>(focused) == nullptr;
        } else if (auto* parent = getParentComponent()) {
            // The focus lies outside the root, so the frame leaves the tree until a control inside
            // has it again.
            parent->removeChildComponent(this);
        }
    }
    setVisible(show);

    // Calls from follow() normally end here: the control is the same, so its listeners stay as
    // they are.
    if (focused == tracked.get())
        return;
    stopWatching();
    tracked = focused;
    // Parents are watched too, because scrolling moves the content and not the control itself.
    for (auto* c = focused; c != nullptr; c = c->getParentComponent()) {
        c->addComponentListener(this);
        watched.emplace_back(c);
    }
}

void FocusHighlighter::paint(juce::Graphics& g) {
    if (dynamic_cast<LookAndFeel*>(&getLookAndFeel()) == nullptr || !isEnabled())
        return;
    // Transparent counts as set: a skin may show the inner ring alone.
    if (!isColourSpecified(Colour::focusFrameOuter) &&
        !getLookAndFeel().isColourSpecified(Colour::focusFrameOuter)) {
        bool found = false;
        // The outer colour decides for all three rings: if neither this component, the
        // look-and-feel nor a parent sets it, nothing is drawn.
        for (auto* c = getParentComponent(); c != nullptr && !found; c = c->getParentComponent())
            found = c->isColourSpecified(Colour::focusFrameOuter);
        if (!found)
            return;
    }
    const auto bounds = getLocalBounds().toFloat();
    const bool isDial = dynamic_cast<const Dial*>(tracked.get()) != nullptr;
    // Both tables must have the same length, or this conditional expression no longer yields an
    // array to loop over.
    for (const auto& ring : isDial ? dialRings : boxRings) {
        const float inset = static_cast<float>(ring.inset);
        // Limited to half the size, so that a tiny frame shrinks to nothing instead of turning
        // negative: at width 16 an inset of 10 becomes 8.
        const auto area = bounds.reduced(std::min(inset, bounds.getWidth() / 2),
                                         std::min(inset, bounds.getHeight() / 2));
        const auto colour = findColour(ring.colourId, true);
        if (isDial) {
            g.setColour(colour);
            g.drawEllipse(area, ring.thickness);
        } else {
            outlineRoundedRectangle(g, area, colour, ring.radius, CornerMask::all, ring.thickness);
        }
    }
}

} // namespace Kivo
