/// The product's logo in the header, in the skin's colours: its white parts take the header's
/// text colour and its black parts the accent. Reports clicks. For the message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"

#include <functional>
#include <memory>

class GUI_ProductLogo final : public Kivo::SkinnedComponent, public juce::SettableTooltipClient {
public:
    GUI_ProductLogo();
    ~GUI_ProductLogo() override;

    /// A click, not a drag.
    std::function<void()> onClick;

    bool hasDrawing() const { return drawing != nullptr; }

    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void skinChanged() override;

private:
    std::unique_ptr<juce::Drawable> drawing;
};
