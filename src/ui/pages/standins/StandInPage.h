/// What a page slot shows until its page is built: the page's two frames, laid out by
/// "page_standin.json", and its name. It counts its refreshes, so that tests can see when the
/// front panel refreshes a page. For the message thread.
#pragma once

#include "ui/editor/FrontPage.h"
#include "ui/editor/GUI_Page.h"
#include "ui/editor/PageIds.h"
#include "ui/layout/LayoutSupport.h"

class StandInPage : public GUI_Page, public FrontPage {
public:
    StandInPage(PageId id, bool wantsLayerMeters);

    juce::Component& getComponent() override { return *this; }
    void refresh() override { ++refreshCount; }
    void timerStep() override { ++timerSteps; }
    bool wantsLayerMeters() const override { return meters; }

    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;

    const PageId id;
    int refreshCount = 0;
    int timerSteps = 0;

private:
    const bool meters;
    Kivo::LayoutSupport layout{*this};
};
