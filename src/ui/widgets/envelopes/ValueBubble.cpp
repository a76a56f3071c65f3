#include "ui/widgets/envelopes/ValueBubble.h"

#include "ui/views/PopupComponent.h"

namespace Kivo {
namespace {

/// The skin root marks itself as the place for values shown while dragging.
juce::Component& findHost(juce::Component& from) {
    static const juce::Identifier popupParent("sliderPopupParent");
    for (auto* host = &from; host != nullptr; host = host->getParentComponent())
        if (host->getProperties()[popupParent])
            return *host;
    return *from.getTopLevelComponent();
}

} // namespace

ValueBubble::ValueBubble() = default;

ValueBubble::~ValueBubble() {
    hide();
}

void ValueBubble::show(juce::Component& from, juce::Rectangle<int> area, const juce::String& text) {
    auto& target = findHost(from);
    if (popup == nullptr || host.getComponent() != &target) {
        hide();
        host = &target;
        popup = std::make_unique<PopupComponent>(target, &target != &from);
        // As the host's child the bubble takes the host's scale (an editor at 200 % scales its
        // skin root); a scale of its own would put it at twice the distance from the host's
        // corner.
        popup->setTransform({});
        target.addChildComponent(*popup);
    }
    popup->setVisible(true);
    popup->setTextWithin(target.getLocalArea(&from, area), text,
                         juce::BubbleComponent::above | juce::BubbleComponent::below);
}

void ValueBubble::hide() {
    if (popup != nullptr && host != nullptr)
        host->removeChildComponent(popup.get());
    popup.reset();
    host = nullptr;
}

bool ValueBubble::isShowing() const {
    return popup != nullptr && popup->isVisible();
}

juce::String ValueBubble::getText() const {
    return popup != nullptr ? popup->getText() : juce::String();
}

} // namespace Kivo
