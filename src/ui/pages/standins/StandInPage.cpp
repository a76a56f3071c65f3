/*
 * Fills a page slot from two values, the page id and the meter flag: the name found by the id goes
 * to the base page and, in upper case, is painted as the title in the inner frame.
 */
#include "ui/pages/standins/StandInPage.h"

// The name is read through data() without a length, so pageNameOf() has to give null-terminated
// text.
StandInPage::StandInPage(PageId page, bool wantsMeters)
    : GUI_Page(juce::String(pageNameOf(page).data())), id(page), meters(wantsMeters) {}

void StandInPage::resized() {
    layout.setLayout({"constants.json", "page_standin.json"});
}

// Runs after the children are drawn, so that no child can cover the title.
void StandInPage::paintOverChildren(juce::Graphics& g) {
    constexpr float titleHeight = 40.0f;
    g.setColour(findColour(Kivo::Colour::textMuted, true));
    g.setFont(getFont(Kivo::FontStyle::normal).withHeight(titleHeight));
    g.drawText(juce::String(pageNameOf(id).data()).toUpperCase(), innerFrame.getBounds(),
               juce::Justification::centred, false);
}
