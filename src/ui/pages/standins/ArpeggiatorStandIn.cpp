// Until the arpeggiator page is built: the layer tabs over a body that names the sub-page shown.

#include "engine/OS.h"
#include "model/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/GUI_MultiPageLayerWrapper.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/roles/MultiPageInterface.h"
#include "ui/layout/LayoutSupport.h"

namespace {

// The wrapper drives this body through the GUI_MultiPageInterface half: it learns the tabs from
// getTabIndices() and reports the chosen one through showPage(), which stores it for the next
// paint().
class StandInBody final : public Kivo::SkinnedComponent, public GUI_MultiPageInterface {
public:
    explicit StandInBody(OS& os) : SkinnedComponent("body"), engine(os) {
        // With both flags false, neither the body nor a child of it takes a click; the click goes
        // to whatever lies beneath.
        setInterceptsMouseClicks(false, false);
    }

    juce::Component& getComponent() override { return *this; }
    // Read from the engine's current preset at the moment of the call; nothing is cached here, so
    // a later call can give other tabs.
    std::vector<int> getTabIndices() override {
        return OSHelpers::Layer::getArpLayers(engine.preset);
    }
    void showPage(int tab) override {
        shown = tab;
        repaint();
    }

    void paint(juce::Graphics& g) override {
        constexpr float titleHeight = 40.0f, subtitleHeight = 20.0f;
        auto area = getLocalBounds();
        // Title and subtitle meet around the middle: at a height of 200 the title ends at 100 and
        // the subtitle starts at 108.
        const auto title = area.removeFromTop(area.getHeight() / 2);
        g.setColour(findColour(Kivo::Colour::textMuted, true));
        g.setFont(getFont().withHeight(titleHeight));
        g.drawText("ARPEGGIATOR", title, juce::Justification::centredBottom, false);
        g.setFont(getFont().withHeight(subtitleHeight));
        // Tab 0 is the main page; another tab shows its own number, so 3 gives "LAYER 3".
        g.drawText(shown == 0 ? juce::String("MAIN") : "LAYER " + juce::String(shown),
                   area.withTrimmedTop(8), juce::Justification::centredTop, false);
    }

private:
    OS& engine;
    int shown = 0;
};

class StandInArpeggiator final : public GUI_MultiPageLayerWrapper {
public:
    // The base is initialised before the members, so `*made` is read while `made` still owns the
    // body. The later move hands over ownership only and leaves the body's address, which the
    // wrapper received, unchanged.
    StandInArpeggiator(EditorContext& editor, std::unique_ptr<StandInBody> made)
        : GUI_MultiPageLayerWrapper(editor, *made), body(std::move(made)) {}

    void resized() override { layout.setLayout({"constants.json", "page_standin_layers.json"}); }

private:
    std::unique_ptr<StandInBody> body;
    Kivo::LayoutSupport layout{*this};
};

} // namespace

std::unique_ptr<FrontPage> makeArpeggiatorPage(EditorContext& editor) {
    return std::make_unique<StandInArpeggiator>(editor,
                                                std::make_unique<StandInBody>(editor.getOS()));
}
