/*
 * Covers a parent component with a blurred, tinted picture of itself and centres a panel with a
 * shadow and buttons on top. The panel is a child of its own wrapper member, and the wrapper is
 * what joins the parent. `showIn` takes the picture, adds the wrapper and grabs the focus; `close`
 * undoes this. In between, the modal listens to the parent: a resize takes the picture again, and
 * deletion counts as closing. Open modals share one process-wide list without a lock.
 */
#include "ui/dialogs/Modal.h"

#include "services/images/ImageEffects.h"
#include "ui/graphics/Shadows.h"

#include <algorithm>
#include <optional>

namespace Kivo {
namespace {

/// The modals of the process in the order they opened.
std::vector<Modal*>& openModals() {
    static std::vector<Modal*> modals;
    return modals;
}

const juce::Colour overlayTint = juce::Colour(48, 48, 56).withAlpha(0.5f);
constexpr int overlayBlur = 20;   // pixels
constexpr int shadowReach = 2;    // blur radii of room around the panel, on each side
constexpr int smallestShadow = 3; // pixels on a side, below which no shadow is drawn
constexpr int buttonMargin = 36, buttonWidth = 166, buttonGap = 11; // pixels

/// `picture` stretched once onto `area` times `scale`, so that a context of that scale shows it
/// unstretched. With `alphaFill` the picture's alpha is filled with that colour.
juce::Image atScale(const juce::Image& picture, juce::Rectangle<int> area, float scale,
                    std::optional<juce::Colour> alphaFill = std::nullopt) {
    // Rounds up to whole pixels: 101 by 50 at scale 1.5 is 151.5 by 75, which gives an image of
    // 152 by 75. An image needs at least one pixel each way.
    const auto pixels = (area.toFloat() * scale).getSmallestIntegerContainer();
    juce::Image scaled(juce::Image::ARGB, std::max(1, pixels.getWidth()),
                       std::max(1, pixels.getHeight()), true);
    juce::Graphics g(scaled);
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.setColour(alphaFill.value_or(juce::Colours::black));
    g.drawImageTransformed(
        picture,
        juce::AffineTransform::scale(
            static_cast<float>(area.getWidth()) * scale / static_cast<float>(picture.getWidth()),
            static_cast<float>(area.getHeight()) * scale / static_cast<float>(picture.getHeight())),
        alphaFill.has_value());
    return scaled;
}

/// Copies a picture made by `atScale` onto the pixels of `g`, with its top-left corner at `at`.
void drawUnstretched(juce::Graphics& g, const juce::Image& picture, float scale,
                     juce::Point<int> at) {
    // The context's scale and the 1 / scale below cancel out, so cheap resampling is enough. The
    // saved state keeps the quality and opacity from leaking into the caller's later drawing.
    const juce::Graphics::ScopedSaveState state(g);
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.setOpacity(1.0f);
    g.drawImageTransformed(picture,
                           juce::AffineTransform::scale(1.0f / scale).translated(at.toFloat()));
}

} // namespace

Modal::ModalWrapper::ModalWrapper(Modal& modal) : owner(modal) {
    // Opaque tells JUCE not to paint what lies behind, so `paint` has to fill the whole wrapper.
    setOpaque(true);
}

void Modal::ModalWrapper::updateSnapshot(juce::Component& parent) {
    if (overlayColour.isOpaque())
        return;

    // Neither this overlay nor those opened over it belong in its picture.
    std::vector<juce::Component*> hidden;
    // The index is -1 while this wrapper is not yet a child, as on a first `showIn`; overlays
    // already open then stay in the picture. The loop notes visible children only, so that none
    // hidden before is revealed afterwards.
    const int ownIndex = parent.getIndexOfChildComponent(this);
    for (int i = 0; i < parent.getNumChildComponents(); ++i)
        if (auto* child = parent.getChildComponent(i);
            child->isVisible() &&
            (dynamic_cast<Modal*>(child) != nullptr ||
             (ownIndex >= 0 && i > ownIndex && dynamic_cast<ModalWrapper*>(child) != nullptr))) {
            child->setVisible(false);
            hidden.push_back(child);
        }
    const bool wasVisible = isVisible();
    setVisible(false);
    snapshot = parent.createComponentSnapshot(parent.getLocalBounds(), true, 1.0f);
    setVisible(wasVisible);
    for (auto* child : hidden)
        child->setVisible(true);

    // The scaled copy came from the old snapshot, so `paint` must make a new one. An empty parent
    // gives no valid snapshot, and `paint` then fills with a solid colour.
    backdrop = {};
    if (!snapshot.isValid())
        return;
    applyStackBlur(snapshot, blurRadius);
    if (!overlayColour.isTransparent()) {
        juce::Graphics g(snapshot);
        g.fillAll(overlayColour);
    }
}

void Modal::ModalWrapper::releaseSnapshot() {
    snapshot = {};
    backdrop = {};
}

void Modal::ModalWrapper::paint(juce::Graphics& g) {
    const float scale = std::max(g.getInternalContext().getPhysicalPixelScaleFactor(), 0.01f);
    if (overlayColour.isOpaque() || !snapshot.isValid()) {
        // Without a picture the tint is drawn with its alpha raised to 1, because an opaque
        // component must leave no pixel see-through.
        g.fillAll(overlayColour.isOpaque() ? overlayColour : overlayColour.withAlpha(1.0f));
    } else {
        // The snapshot is stretched onto the wrapper once per picture and scale, not per paint:
        // the pages under the overlay ask for paints all the time.
        if (!backdrop.image.isValid() || backdrop.scale != scale)
            backdrop = {atScale(snapshot, getLocalBounds(), scale), scale};
        drawUnstretched(g, backdrop.image, scale, {});
    }

    const auto panel = owner.getBounds();
    const int r = shadowRadius, reach = shadowReach * shadowRadius;
    if (panel.getWidth() + 2 * reach < smallestShadow ||
        panel.getHeight() + 2 * reach < smallestShadow)
        return;
    // The shadow follows the panel's size, not its place, so it is made again only on a resize.
    const juce::Rectangle<int> size(panel.getWidth(), panel.getHeight());
    if (!shadow.image.isValid() || size != shadowSize || shadow.scale != scale ||
        shadowMadeIn != shadowColour) {
        juce::Path body;
        // The mask is the panel grown by `reach` on each side. With the default radius of 30, a
        // 400 by 200 panel gives a 520 by 320 mask with the body at 60, 60.
        body.addRoundedRectangle(size.translated(reach, reach).toFloat(), cornerSize);
        const auto mask = makeBlurredImage(juce::Image::SingleChannel,
                                           size.expanded(reach, reach).withPosition(0, 0), body, {},
                                           juce::Colours::white, r);
        // The mask holds coverage only; the colour goes in while scaling, which is why a changed
        // `shadowColour` also rebuilds the image.
        shadow = {atScale(mask, mask.getBounds(), scale, shadowColour), scale};
        shadowSize = size;
        shadowMadeIn = shadowColour;
    }
    // Takes off the room around the body and adds the offset: by default, a panel at 100, 100 puts
    // the image at 40, 50.
    drawUnstretched(g, shadow.image, scale,
                    {panel.getX() - reach + shadowOffset.x, panel.getY() - reach + shadowOffset.y});
}

Modal::Modal() {
    wrapper.addAndMakeVisible(this);
    getProperties().set("enableFocusHighlighter", false);
    setWantsKeyboardFocus(true);
}

Modal::~Modal() {
    forget();
    if (auto* covered = parent.getComponent()) {
        covered->removeComponentListener(this);
        covered->removeChildComponent(&wrapper);
    }
    // Members are destroyed before the Component base, so the wrapper lets go of the panel while
    // both still exist.
    wrapper.removeChildComponent(this);
}

bool Modal::isAnyOpen() {
    return !openModals().empty();
}

void Modal::refreshBackdrops() {
    // In the order they opened, as each takes its picture of those below it.
    for (auto* modal : std::vector(openModals()))
        if (auto* covered = modal->parent.getComponent()) {
            modal->wrapper.updateSnapshot(*covered);
            modal->wrapper.repaint();
        }
}

juce::Colour Modal::getOverlayTint() {
    return overlayTint;
}

void Modal::showIn(juce::Component& parentToCover) {
    auto& modals = openModals();
    // Only the first modal remembers the focus. One opened over it has nothing to restore on
    // `close`, and a repeated `showIn` does not replace what was remembered.
    if (modals.empty())
        previousFocus = juce::Component::getCurrentlyFocusedComponent();

    // Set on each showing, so a tint or radius put on the wrapper beforehand is overwritten.
    wrapper.overlayColour = overlayTint;
    wrapper.blurRadius = overlayBlur;
    if (auto* earlier = parent.getComponent(); earlier != nullptr && earlier != &parentToCover)
        earlier->removeComponentListener(this);
    parent = &parentToCover;
    if (std::find(modals.begin(), modals.end(), this) == modals.end())
        modals.push_back(this);

    // The picture is taken before the wrapper is added, and the bounds are set before centring,
    // which reads them.
    wrapper.updateSnapshot(parentToCover);
    wrapper.setBounds(parentToCover.getLocalBounds());
    centreInWrapper();
    parentToCover.addAndMakeVisible(wrapper);
    wrapper.toFront(false);
    parentToCover.addComponentListener(this);

    setVisible(true);
    // Comes last, as a component can take the focus only once it is showing.
    grabKeyboardFocus();
}

// Hides the panel first, so that the focus has left it when `refocus` hands it back. With no live
// parent, the middle part is skipped and only the state is reset.
void Modal::close() {
    setVisible(false);
    if (auto* covered = parent.getComponent()) {
        refocus(previousFocus);
        covered->removeComponentListener(this);
        covered->removeChildComponent(&wrapper);
    }
    previousFocus = nullptr;
    parent = nullptr;
    wrapper.releaseSnapshot();
    forget();
    setVisible(false);
}

void Modal::forget() {
    auto& modals = openModals();
    modals.erase(std::remove(modals.begin(), modals.end(), this), modals.end());
    if (modals.empty())
        modals.shrink_to_fit();
}

void Modal::refocus(const juce::WeakReference<juce::Component>& component) {
    if (auto* target = component.get();
        target != nullptr && (target->isShowing() || target->isOnDesktop()))
        target->grabKeyboardFocus();
}

void Modal::paint(juce::Graphics& g) {
    if (auto* look = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        look->drawModalBackground(g, *this, {backgroundColour, accentColour, wrapper.cornerSize});
}

// Moves the panel without changing its size, so calling it from `resized` does not set off another
// `resized`.
void Modal::centreInWrapper() {
    setCentrePosition(wrapper.getLocalBounds().getCentre());
}

void Modal::resized() {
    centreInWrapper();
    layOutButtons();
}

void Modal::layOutButtons() {
    if (buttons.empty())
        return;
    for (auto* button : buttons)
        button->getProperties().set("defaultButton", button == buttons.back());

    const int innerWidth = std::max(0, getWidth() - 2 * buttonMargin);
    const int innerHeight = std::max(0, getHeight() - 2 * buttonMargin);
    const int count = static_cast<int>(buttons.size());
    // Two buttons want 2 * 177 - 11 = 343 pixels. In a panel 600 wide the inner width is 528, so
    // the row starts at 36 + 92 = 128; when space is short it starts at the margin and shrinks to
    // the inner width.
    const int wanted = count * (buttonWidth + buttonGap) - buttonGap;
    // The first button's height sets that of the row, so it needs a size before the layout.
    const int rowHeight = std::min(innerHeight, buttons.front()->getHeight());
    const int x = buttonMargin + (innerWidth > wanted ? (innerWidth - wanted) / 2 : 0);
    const juce::Rectangle<int> row(x, buttonMargin + innerHeight - rowHeight,
                                   std::min(innerWidth, wanted), rowHeight);

    juce::Grid grid;
    grid.templateRows = {juce::Grid::TrackInfo(juce::Grid::Fr(1))};
    for (int i = 0; i < count; ++i)
        grid.templateColumns.add(juce::Grid::TrackInfo(juce::Grid::Fr(1)));
    grid.columnGap = grid.rowGap = juce::Grid::Px(buttonGap);
    for (auto* button : buttons)
        grid.items.add(juce::GridItem(*button));
    grid.performLayout(row);
}

void Modal::componentMovedOrResized(juce::Component&, bool, bool wasResized) {
    auto* covered = parent.getComponent();
    if (!wasResized || covered == nullptr)
        return;
    // `updateSnapshot` hides the wrapper for a moment, which takes the focus from a component
    // inside it, so the holder is noted here and gets it back below.
    const juce::WeakReference<juce::Component> focused =
        juce::Component::getCurrentlyFocusedComponent();
    wrapper.setBounds(covered->getLocalBounds());
    wrapper.updateSnapshot(*covered);
    centreInWrapper();
    if (auto* target = focused.get(); target != nullptr && target->isShowing())
        target->grabKeyboardFocus();
}

void Modal::componentBeingDeleted(juce::Component& component) {
    // A parent that goes first takes the modal with it: it counts as closed.
    if (&component != parent.getComponent())
        return;
    // The wrapper belongs to the modal, so it leaves the parent before that goes. The focus is not
    // handed back, as its former holder may be going too.
    component.removeComponentListener(this);
    component.removeChildComponent(&wrapper);
    parent = nullptr;
    previousFocus = nullptr;
    wrapper.releaseSnapshot();
    forget();
}

std::unique_ptr<juce::AccessibilityHandler> Modal::createAccessibilityHandler() {
    return std::make_unique<juce::AccessibilityHandler>(*this,
                                                        juce::AccessibilityRole::dialogWindow);
}

} // namespace Kivo
