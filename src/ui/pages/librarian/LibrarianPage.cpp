// Slot 0 of the front panel: the librarian page, with the librarian on the left and the overview
// card on the right, placed by "page_librarian.json".

#include "model/preset/Instance.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/FrontPage.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/roles/LibrarianFrameRole.h"
#include "ui/graphics/Colours.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/parts/overview/GUI_Overview.h"
#include "ui/skin/SkinnedComponent.h"

namespace {

/// The two separator lines of the page background, in the page's own pixels.
constexpr int separatorsX[] = {325, 1003};

class GUI_LibrarianFrame : public Kivo::SkinnedComponent,
                           public FrontPage,
                           public LibrarianFrameRole {
public:
    GUI_LibrarianFrame(EditorContext& editor, GUI_LibrarianSettings&& settings)
        : SkinnedComponent("librarian"), librarian(std::move(settings), servicesOf(editor)),
          overview(editor) {
        addAndMakeVisible(librarian);
        addAndMakeVisible(overview);
        librarian.build();
        librarian.refreshAll();
    }

    juce::Component& getComponent() override { return *this; }
    /// The overview card beside the librarian shows the layers' levels.
    bool wantsLayerMeters() const override { return true; }
    Kivo::GUI_LibrarianBase* getLibrarian() override { return &librarian; }
    /// The result table tells of likes.
    juce::ActionBroadcaster* getActionBroadcaster() override { return &librarian.getResults(); }
    void update(bool rebuild) override {
        if (rebuild)
            librarian.build();
        librarian.refreshResultRows();
        overview.refresh();
    }
    /// What other pages changed shows in the overview as soon as the page comes back.
    void visibilityChanged() override {
        if (isShowing())
            overview.refresh();
    }
    void refresh() override { overview.refresh(); }
    void refreshOverview() override { overview.refresh(); }
    void timerStep() override { overview.timerStep(); }

    void paint(juce::Graphics& g) override {
        g.fillAll(findColour(Kivo::Colour::containerBG, true));
        g.setColour(findColour(Kivo::Colour::frame, true));
        for (const int x : separatorsX)
            g.fillRect(x, 0, 1, getHeight());
    }
    void resized() override {
        librarian.layOutLists(
            [this] { layout.setLayout({"constants.json", "page_librarian.json"}); });
    }

private:
    static LibrarianServices servicesOf(EditorContext& editor) {
        auto& librarian = editor.instanceRecords().librarian;
        return {.catalogue = editor.getPresetCatalogue(),
                .dialogs = editor.getDialogs(),
                .preferences = editor.getPreferences(),
                .editorMessages = editor.getActionBroadcaster(),
                .previews = &editor.getPresetPreviews(),
                .groupsExpanded = &librarian.groupsExpanded,
                .groupsAsIcons = &librarian.groupsAsIcons};
    }

    GUI_Librarian librarian;
    GUI_Overview overview;
    Kivo::LayoutSupport layout{*this};
};

} // namespace

std::unique_ptr<FrontPage> makeLibrarianPage(EditorContext& editor,
                                             GUI_LibrarianSettings&& settings) {
    return std::make_unique<GUI_LibrarianFrame>(editor, std::move(settings));
}
