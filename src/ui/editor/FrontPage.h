/// The one face that the front panel sees of each of its seven pages: the component it shows, a
/// refresh after the engine's state has changed, a step of the 60 Hz timer while the page is
/// current, and whether the page shows layer meters (the render then collects their levels).
/// Calls that concern one particular page go through the role interfaces beside this header,
/// which a page implements as well. For the message thread.
#pragma once

#include <optional>

namespace juce {
class Component;
}

class FrontPage {
public:
    virtual ~FrontPage() = default;

    /// The front panel names it after its page and adds it to the page host.
    virtual juce::Component& getComponent() = 0;

    /// Re-reads the engine. The front panel calls it for the page that shows, and for a hidden
    /// page once, when it is next shown.
    virtual void refresh() {}
    /// While the page is current, 60 times a second, with the engine's state mutex held.
    virtual void timerStep() {}
    /// A resting page's answer to the panel's clock: in how many seconds it next has something to
    /// move, `nextFrame` for at once; none once nothing on it moves by itself.
    using RestDue = std::optional<double>;
    static constexpr double nextFrame = 0.0;

    /// In place of `timerStep` while nothing that the pages show can change (`EditorRest`): only
    /// what moves by itself, such as the pictures of the preset's free-running LFOs. The panel
    /// sleeps until then, or until something stirs.
    virtual RestDue restStep() { return std::nullopt; }
    virtual bool wantsLayerMeters() const { return false; }
};
