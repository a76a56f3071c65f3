/*
 * Draws the cable of a source drag and removes it again once the drag is over. Each overlay
 * listens to the mouse events of the whole front panel; a move or drag resizes its box, rebuilds
 * the cable in the box's own coordinates and repaints. The handle comes from the manager, so
 * without a drag source there the overlay neither moves nor draws. A timer polls the drag
 * container and reports the end of the drag to the owner, which deletes the overlay later from the
 * message loop.
 */
#include "ui/editor/modulation/Front_ModulationOverlay.h"
#include "model/preset/Instance.h"

#include "ui/editor/EditorContext.h"
#include "ui/editor/EditorSizes.h"
#include "ui/editor/modulation/CableCurve.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/dials/GUI_ModSlider.h"

namespace {

constexpr float shadowAlpha = 0.5f, idleTextAlpha = 0.2f;

} // namespace

Front_ModulationOverlay::Front_ModulationOverlay(juce::Component& frontPanel,
                                                 Front_ModulationManager& owner,
                                                 EditorContext& context)
    : panel(frontPanel), manager(owner), editor(context) {
    // The overlay lies on top of the panel, so it has to let the pointer through to the controls
    // beneath. It hears of movement as a listener on the panel and all its nested children
    // instead.
    setInterceptsMouseClicks(false, false);
    panel.addMouseListener(this, true);
    startTimerHz(timerHz);
}

Front_ModulationOverlay::~Front_ModulationOverlay() {
    // The panel is used here, so it must still exist when an overlay is deleted.
    panel.removeMouseListener(this);
}

void Front_ModulationOverlay::mouseMove(const juce::MouseEvent& event) {
    // Events arrive in the coordinates of whichever child was under the pointer and are converted
    // to the panel's before use.
    updateBounds(event.getEventRelativeTo(&panel).getPosition());
}

void Front_ModulationOverlay::mouseDrag(const juce::MouseEvent& event) {
    updateBounds(event.getEventRelativeTo(&panel).getPosition());
    // A child of the knob, such as its depth ring, may lie under the pointer.
    bool over = false;
    // Climbs from the component under the pointer to the nearest modulation slider and takes that
    // slider's own drag-over property as the verdict. A property that was never set reads as
    // false.
    for (auto* under = editor.getComponentUnderMouse(); under != nullptr;
         under = under->getParentComponent())
        if (auto* slider = dynamic_cast<Kivo::GUI_ModSlider*>(under)) {
            over = slider->getProperties()[Kivo::GUI_ModSlider::modDragOverProperty];
            break;
        }
    if (over != hover) {
        hover = over;
        repaint();
    }
}

void Front_ModulationOverlay::updateBounds(juce::Point<int> mouse) {
    auto* handle = manager.getDragSource();
    if (getParentComponent() == nullptr || handle == nullptr)
        return;
    const auto source = panel.getLocalPoint(handle, handle->getLocalBounds().getCentre());
    const int bottom =
        EditorSizes::visibleDesignHeight(editor.instanceRecords().ui.keyboardShown != 0);
    const int top = std::min(source.y, mouse.y);
    // For a handle at (100, 200), a pointer at (160, 150) and a bottom of 600, the box starts at
    // (93, 143) and is 74 wide and 454 high, ending at 597. The margin leaves room for the rings
    // and strokes at the ends. When the top lies far below the bottom, the max stops the height at
    // 0.
    setBounds(std::min(source.x, mouse.x) - margin, top - margin,
              std::abs(source.x - mouse.x) + 2 * margin, std::max(bottom - top, -4) + 4);
    // Has to follow setBounds, because the cable is computed from the overlay's new position and
    // height.
    buildCable(mouse);
    repaint();
}

void Front_ModulationOverlay::buildCable(juce::Point<int> mouse) {
    auto* handle = manager.getDragSource();
    if (handle == nullptr)
        return;
    const auto source = getLocalPoint(handle, handle->getLocalBounds().getCentre()).toFloat();
    const auto path =
        Kivo::cable::buildCable(source, getLocalPoint(&panel, mouse).toFloat(), float(getHeight()));
    cable.clear();
    shadow.clear();
    // The outlines are stroked once per movement and stored as filled shapes, so paint has nothing
    // but fills to do.
    juce::PathStrokeType(cableWidth).createStrokedPath(cable, path);
    juce::PathStrokeType(shadowWidth).createStrokedPath(shadow, path);
}

void Front_ModulationOverlay::paint(juce::Graphics& g) {
    // The overlay outlives its drag by up to a timer tick and a queued message; this keeps the
    // last cable from showing meanwhile.
    if (manager.getDragSource() == nullptr)
        return;
    g.setColour(juce::Colours::black.withAlpha(shadowAlpha));
    g.fillPath(shadow);
    const auto idle =
        findColour(Kivo::Colour::buttonsCategorySelected, true)
            .overlaidWith(findColour(Kivo::Colour::text, true).withMultipliedAlpha(idleTextAlpha));
    g.setColour(hover ? findColour(Kivo::Colour::dialModulated, true) : idle);
    g.fillPath(cable);
}

void Front_ModulationOverlay::timerCallback() {
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    // Checked every 50 ms at 20 Hz. An overlay without a drag container counts as finished too.
    if (container != nullptr && container->isDragAndDropActive())
        return;
    // Without its drag the overlay draws nothing, so there is nothing left to fade.
    stopTimer();
    if (onFinished)
        onFinished(*this);
}

// The owner ---------------------------------------------------------------------------------------

Front_ModulationOverlays::Front_ModulationOverlays(juce::Component& frontPanel,
                                                   Front_ModulationManager& owner,
                                                   EditorContext& context)
    : panel(frontPanel), manager(owner), editor(context) {}

Front_ModulationOverlays::~Front_ModulationOverlays() = default;

void Front_ModulationOverlays::startDrag(juce::Component&) {
    // The reference stays valid when the vector grows, because the vector moves the owning
    // pointers and not the overlays. The handle parameter goes unused, as the overlay asks the
    // manager for it.
    auto& overlay =
        *overlays.emplace_back(std::make_unique<Front_ModulationOverlay>(panel, manager, editor));
    // Deleted from the message loop, never from inside the overlay's own timer.
    overlay.onFinished = [this, alive = std::weak_ptr<bool>(alive)](Front_ModulationOverlay& done) {
        // The queued call may run after this owner has gone, so it tests the weak pointer before
        // touching any member. The finished overlay is only compared by address, so one that has
        // already been removed matches nothing.
        juce::MessageManager::callAsync([this, alive, finished = &done] {
            if (alive.lock() != nullptr)
                std::erase_if(overlays,
                              [finished](const auto& owned) { return owned.get() == finished; });
        });
    };
    overlay.setAlwaysOnTop(true);
    // Covers the whole panel until the first mouse event shrinks it to the cable's box; the paths
    // are still empty, so nothing is drawn.
    overlay.setBounds(panel.getLocalBounds());
    panel.addAndMakeVisible(overlay);
}
