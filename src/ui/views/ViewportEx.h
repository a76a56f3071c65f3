/// The scrolling container of long pages and pop-ups: it tells listeners about scrolling, brings a
/// focused child into view, scrolls smoothly on request, and can lay scroll bars over its content
/// that fade when the user stops scrolling. For the message thread.
#pragma once

#include "base/LambdaTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace Kivo {

class AutoFadeScrollBar;

class ViewportEx : public juce::Viewport, private juce::FocusChangeListener, private juce::Timer {
public:
    struct Listener {
        virtual ~Listener() = default;
        virtual void viewportAreaChanged(ViewportEx&, const juce::Rectangle<int>&) {}
        virtual void viewportScrolledByUser(ViewportEx&) {}
    };

    /// The component property by which a combo box says that it turns with the wheel, so that the
    /// wheel guard may switch it off for a while. The guard clears it meanwhile.
    static constexpr const char* wheelEnabledProperty = "scrollWheelEnabled";
    static constexpr int guardMilliseconds = 1000;

    explicit ViewportEx(const juce::String& name = {});
    ~ViewportEx() override;

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    /// Scroll bars that lie over the content, so that it keeps the whole width, and fade away
    /// until the user scrolls; with `fading` off they show whenever there is more to see.
    void setOverlayScrollBars(bool shouldOverlay, bool fading = true);
    AutoFadeScrollBar* getOverlayScrollBar(bool isVertical) const;

    /// Moves the view to `target` over `seconds`, easing in and out.
    void animateTo(juce::Point<int> target, double seconds);

    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    void visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea) override;
    void resized() override;
    void viewedComponentChanged(juce::Component* newComponent) override;

    bool ignoreHorizontalWheel = false;
    bool ignoreVerticalWheel = false;
    /// Keeps knobs and combo boxes that pass under the pointer from taking a page's wheel.
    bool wheelGuard = false;

private:
    void globalFocusChanged(juce::Component* focused) override;
    void timerCallback() override;

    /// Moves the view when an overlay bar is dragged.
    struct OverlayListener final : juce::ScrollBar::Listener {
        explicit OverlayListener(ViewportEx& owner) : viewport(owner) {}
        void scrollBarMoved(juce::ScrollBar* bar, double newRangeStart) override;
        ViewportEx& viewport;
    };

    /// Keeps the overlay bars' ranges in step with content that grows or shrinks inside an
    /// unchanged view, which the viewport itself does not report as a change of the visible area.
    struct ContentListener final : juce::ComponentListener {
        explicit ContentListener(ViewportEx& owner) : viewport(owner) {}
        void componentMovedOrResized(juce::Component&, bool, bool wasResized) override;
        ViewportEx& viewport;
    };

    void notifyScrolledByUser();
    void startGuard();
    void endGuard();
    void updateOverlayBars();

    bool overlayScrollBars = false;
    std::vector<Listener*> listeners;
    juce::Point<int> animationStart, animationTarget;
    double animationDuration = 0.0;  ///< seconds
    double animationStartTime = 0.0; ///< seconds
    std::vector<juce::Component::SafePointer<juce::Slider>> guardedSliders;
    std::vector<juce::Component::SafePointer<juce::ComboBox>> guardedComboBoxes;
    LambdaTimer guardTimer{[this] { endGuard(); }};
    OverlayListener overlayListener{*this};
    ContentListener contentListener{*this};
    juce::Component::SafePointer<juce::Component> listenedContent;
    std::unique_ptr<AutoFadeScrollBar> verticalOverlay, horizontalOverlay;
};

/// A scroll bar that shows while the user scrolls and fades out once the pointer leaves it.
class AutoFadeScrollBar final : public juce::ScrollBar, private ViewportEx::Listener {
public:
    static constexpr float shownAlpha = 0.7f;
    static constexpr float fadeStep = 1.0f / 15.0f;
    static constexpr int shownHz = 2, fadingHz = 30;

    AutoFadeScrollBar(ViewportEx& owner, bool isVertical, bool fading = true);
    ~AutoFadeScrollBar() override;

    bool hitTest(int x, int y) override;
    float getFadeAlpha() const { return alpha; }

private:
    enum class Fade { hidden, shown, fading };

    void viewportScrolledByUser(ViewportEx&) override;
    void tick();

    ViewportEx& viewport;
    const bool fades;
    Fade fadeState = Fade::hidden;
    LambdaTimer fadeTimer{[this] { tick(); }};
    float alpha = 0.0f;
};

} // namespace Kivo
