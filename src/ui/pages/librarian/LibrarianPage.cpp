// Slot 0 of the front panel: the librarian, with room beside it for the overview card.

#include "engine/OS.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/FrontPage.h"
#include "ui/editor/GUI_Page.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/roles/LibrarianFrameRole.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/pages/librarian/GUI_Librarian.h"

namespace {

constexpr int outerInset = 5, innerInset = 14, padding = 6;
constexpr int overviewWidth = 430; ///< the overview card's room at the right

/// Holds the overview's place until the card exists.
class OverviewStandIn : public juce::Component {
public:
    OverviewStandIn() : Component("overview") {}
    void paint(juce::Graphics& g) override {
        g.setColour(findColour(Kivo::Colour::containerBG, true));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 7.0f);
    }
};

class LibrarianPage : public GUI_Page, public FrontPage, public LibrarianFrameRole {
public:
    LibrarianPage(EditorContext& editor, GUI_LibrarianSettings&& settings)
        : GUI_Page("librarian"), librarian(std::move(settings), servicesOf(editor)) {
        addAndMakeVisible(librarian);
        addAndMakeVisible(overview);
        librarian.build();
        librarian.refreshAll();
    }

    juce::Component& getComponent() override { return *this; }
    Kivo::GUI_LibrarianBase* getLibrarian() override { return &librarian; }
    void update(bool rebuild) override {
        if (rebuild)
            librarian.build();
        librarian.refreshResultRows();
    }

    void resized() override {
        outerFrame.setBounds(getLocalBounds().reduced(outerInset));
        const auto inner = getLocalBounds().reduced(innerInset);
        innerFrame.setBounds(inner);
        auto area = inner.reduced(padding);
        overview.setBounds(area.removeFromRight(overviewWidth));
        area.removeFromRight(padding);
        librarian.setBounds(area);
    }

private:
    static LibrarianServices servicesOf(EditorContext& editor) {
        auto& engine = editor.getOS();
        auto& services = *engine.services;
        return {.catalogue = *services.presetCatalogue,
                .dialogs = editor.getDialogs(),
                .preferences = *services.preferences,
                .editorMessages = editor.getActionBroadcaster(),
                .previews = &services.previews,
                .groupsExpanded = &engine.instance.librarian.groupsExpanded,
                .groupsAsIcons = &engine.instance.librarian.groupsAsIcons};
    }

    GUI_Librarian librarian;
    OverviewStandIn overview;
};

} // namespace

std::unique_ptr<FrontPage> makeLibrarianPage(EditorContext& editor,
                                             GUI_LibrarianSettings&& settings) {
    return std::make_unique<LibrarianPage>(editor, std::move(settings));
}
