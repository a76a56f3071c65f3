/*
 * Puts the two tabs behind a page switcher and keeps the choice in the instance records. A page
 * change writes the mode there, and showStoredTab() reads it back at construction and on each
 * refresh(). The timer step goes to the modifiers only while they show, and to the layer strips by
 * way of updateMeters().
 */
#include "ui/parts/overview/GUI_Overview.h"
#include "model/preset/Instance.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"

namespace {

constexpr float cardCorner = 7.0f;
constexpr float panelCorner = 10.0f;

} // namespace

GUI_Overview::GUI_Overview(EditorContext& context)
    : juce::Component("overview"), editor(context), modOverview(context), layerOverview(context),
      card("card", Kivo::Colour::frame, cardCorner, 1.0f) {
    navigation.setName("navigation");
    layersButton.setName("layers");
    modifiersButton.setName("modifiers");
    navigation.addAndMakeVisible(layersButton);
    navigation.addAndMakeVisible(modifiersButton);
    pageSwitcher = std::make_unique<Kivo::GUI_PageSwitcher>(
        std::initializer_list<Kivo::GUI_PageSwitcher::Pair>{{&modifiersButton, &modOverview},
                                                            {&layersButton, &layerOverview}});
    pageSwitcher->setName("pageSwitcher");
    tabs.addTab(layersButton);
    tabs.addTab(modifiersButton);
    tabs.colourId = Kivo::Colour::containerFG;
    tabs.panelCornerSize = panelCorner;
    // The card is added above the tab frame, so it lets clicks through to what lies beneath.
    card.setInterceptsMouseClicks(false, false);
    for (juce::Component* child :
         std::initializer_list<juce::Component*>{&tabs, &card, &navigation, pageSwitcher.get()})
        addAndMakeVisible(*child);

    // Runs before the page handler is set, so restoring the tab neither writes the mode nor
    // refreshes the strips.
    showStoredTab();
    pageSwitcher->onPageChange = [this](const juce::String& page) {
        auto& mode = editor.instanceRecords().overview.mode;
        if (page == layerOverview.getName())
            mode = Kivo::OverviewMode::layers;
        else if (page == modOverview.getName())
            mode = Kivo::OverviewMode::modifiers;
        if (page == layerOverview.getName())
            layerOverview.refresh();
    };
}

GUI_Overview::~GUI_Overview() = default;

void GUI_Overview::showStoredTab() {
    // Any stored mode other than layers opens the modifiers.
    const bool modifiers = editor.instanceRecords().overview.mode != Kivo::OverviewMode::layers;
    pageSwitcher->showPage(modifiers ? modOverview.getName() : layerOverview.getName());
}

void GUI_Overview::refresh() {
    modOverview.getChainFrame().getInspector().refresh();
    layerOverview.refresh();
    showStoredTab();
}

void GUI_Overview::timerStep() {
    if (modOverview.isShowing()) {
        modOverview.getFilterCard().refresh();
        modOverview.getAmpCard().refresh();
        modOverview.getChainFrame().refreshPanels();
    }
    // Needs no check here, since updateMeters() returns at once while the strips are not showing.
    layerOverview.updateMeters();
}

void GUI_Overview::resized() {
    // The first pass gives the layer overview its width, which its refresh() passes on to the
    // strips.
    layout.setLayout({"constants.json", "overview.json"});
    // The strips are placed by the refresh; their children follow them on the second pass.
    layerOverview.refresh();
    layout.setLayout({"constants.json", "overview.json"});
}
