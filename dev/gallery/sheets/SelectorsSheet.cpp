// Radio and vowel selectors, value pickers, a tabbed frame with its page switcher, pages shown
// by the name of a button, the layer name button, effect sliders and the filter's drag surface.

#include "gallery/KitContext.h"
#include "gallery/sheets/SampleRows.h"
#include "model/preset/Preset.h"
#include "ui/views/MoraComponentPages.h"
#include "ui/widgets/selectors/GUI_FXSlider.h"
#include "ui/widgets/selectors/GUI_FilterControl.h"
#include "ui/widgets/selectors/GUI_InvisibleDial.h"
#include "ui/widgets/selectors/GUI_LayerNameSelector.h"
#include "ui/widgets/selectors/GUI_PageSwitcher.h"
#include "ui/widgets/selectors/GUI_RadioSelector.h"
#include "ui/widgets/selectors/GUI_TabFrame.h"
#include "ui/widgets/selectors/GUI_ValuePicker.h"

#include <cmath>

namespace Kivo::gallery {
namespace {

/// The preset that the layer buttons show, and the binder that they tell.
struct LayerSource {
    // The lambda runs at once as the member's initialiser, so both names and the key zone are set
    // before a button can read the preset.
    std::unique_ptr<OS_PRESET> preset = [] {
        auto image = std::make_unique<OS_PRESET>();
        image->layers[0].properties.name.assign("layer1");
        image->layers[1].properties.name.assign("bass");
        image->layers[1].keyZone = 1;
        return image;
    }();
    KitContext context;
};

// The layer name buttons share this one source. It is built on the first call and lasts until the
// program exits, so the context and preset references that the buttons receive outlive any sheet.
LayerSource& layerSource() {
    static LayerSource source;
    return source;
}

// Returns a new component that the caller has to take over, as nothing here deletes it. The value
// is set without a notification, so building a sample does not act like a user's choice.
juce::Component* makeRadio(bool vertical, double value) {
    auto* selector = new GUI_RadioSelector({"sine", "triangle", "saw", "square"}, vertical);
    selector->setValue(value, juce::dontSendNotification);
    return selector;
}

juce::Component* makePicker(const char* items, int value) {
    auto* picker = new GUI_ValuePicker();
    picker->setItems(items);
    picker->setValue(value, false);
    return picker;
}

/// A tab's label, light while it is on.
struct TabButton : juce::ToggleButton {
    // The third argument, whether the button is held down, is ignored, so a press looks the same
    // as the mouse resting on the tab. An unselected tab also turns light under the mouse.
    void paintButton(juce::Graphics& g, bool isOver, bool) override {
        g.setColour(findColour(getToggleState() || isOver ? Colour::text : Colour::textSecondary));
        g.setFont(getFontFor(*this, FontWeight::medium, 12.0f));
        g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred);
    }
};

/// A page that says which it is.
struct Page : juce::Component {
    // The text is the component's own name, so whoever creates a page has to name it; both panels
    // below do that in their constructors.
    void paint(juce::Graphics& g) override {
        g.setColour(findColour(Colour::text));
        g.setFont(getFontFor(*this, FontWeight::regular, 12.0f));
        g.drawText("page " + getName(), getLocalBounds(), juce::Justification::centred);
    }
};

/// Three tab buttons over a frame, and the pages they switch.
class TabbedPanel : public juce::Component {
public:
    TabbedPanel() {
        addAndMakeVisible(frame);
        for (size_t i = 0; i < tabs.size(); ++i) {
            tabs[i].setButtonText(names[i]);
            // JUCE applies a radio group among the children of one parent, so turning one tab on
            // turns its two siblings off. The same number in NamedPages does not clash, because
            // those buttons have another parent.
            tabs[i].setRadioGroupId(1);
            tabs[i].setClickingTogglesState(true);
            pages[i].setName(names[i]);
            // The tab becomes a child of the frame and not of this panel, so its bounds are
            // relative to the frame.
            frame.addAndMakeVisible(tabs[i]);
            frame.addTab(tabs[i]);
        }
        frame.addAndMakeVisible(switcher);
        // Comes after the loop because the pages have no names before it. The panel opens on the
        // second page, "filter".
        switcher.showPage(names[1]);
    }

    // The order matters: the switcher is sized from the frame, and the pages from the switcher.
    // Tabs start 64 pixels apart, at x = 8, 72 and 136, so the last ends at 196. All pages are
    // sized, not only the one on show, so switching needs no new layout.
    void resized() override {
        constexpr int tabWidth = 60, tabHeight = 20, tabGap = 4; // pixels
        frame.setBounds(getLocalBounds());
        for (size_t i = 0; i < tabs.size(); ++i)
            tabs[i].setBounds(8 + int(i) * (tabWidth + tabGap), 0, tabWidth, tabHeight);
        switcher.setBounds(frame.getLocalBounds().withTrimmedTop(tabHeight + frame.gap));
        for (auto& page : pages)
            page.setBounds(switcher.getLocalBounds());
    }

private:
    // The loops use one index for names, tabs and pages, so the three arrays must keep the same
    // length. A further tab also needs its own pair in the switcher's list.
    static constexpr std::array<const char*, 3> names{"osc", "filter", "amp"};
    GUI_TabFrame frame{"tabs"};
    std::array<TabButton, 3> tabs;
    std::array<Page, 3> pages;
    // Holds the addresses of the tabs and pages, so it is declared after them: members are
    // destroyed in reverse order, and the switcher goes before what it points to.
    GUI_PageSwitcher switcher{{&tabs[0], &pages[0]}, {&tabs[1], &pages[1]}, {&tabs[2], &pages[2]}};
};

/// Buttons named like the pages that a page host shows when one is clicked.
class NamedPages : public juce::Component {
public:
    // Each button gets the same name as its page, and the host itself listens to the buttons, so
    // this class needs no click handler. Renaming one side alone would break the match.
    NamedPages() {
        for (size_t i = 0; i < tabs.size(); ++i) {
            tabs[i].setName(names[i]);
            tabs[i].setButtonText(names[i]);
            tabs[i].setRadioGroupId(1);
            tabs[i].setClickingTogglesState(true);
            tabs[i].addListener(&host);
            addAndMakeVisible(tabs[i]);
            pages[i].setName(names[i]);
            host.addPage(&pages[i]);
        }
        addAndMakeVisible(host);
        // The silent change does not tell the host, so the page that belongs to this button is
        // shown explicitly on the next line.
        tabs[2].setToggleState(true, juce::dontSendNotification);
        host.showPage(names[2]);
    }
    // The host is declared last and so destroyed first. Without this step the buttons would still
    // hold a pointer to a listener that is gone.
    ~NamedPages() override {
        for (auto& tab : tabs)
            tab.removeListener(&host);
    }

    // At the sample's 150 by 100 the buttons fill the width at x = 0, 50 and 100, and the host
    // gets the 76 pixels below y = 24.
    void resized() override {
        constexpr int tabWidth = 50, tabHeight = 20, pageGap = 4; // pixels
        for (size_t i = 0; i < tabs.size(); ++i)
            tabs[i].setBounds(int(i) * tabWidth, 0, tabWidth, tabHeight);
        host.setBounds(getLocalBounds().withTrimmedTop(tabHeight + pageGap));
    }

    /// The host draws nothing of its own.
    void paint(juce::Graphics& g) override {
        // A parent paints before its children, so this panel lies behind the host and its pages.
        g.setColour(findColour(Colour::containerFG));
        g.fillRoundedRectangle(host.getBounds().toFloat(), 3.0f);
    }

private:
    static constexpr std::array<const char*, 3> names{"lfo", "env", "seq"};
    std::array<TabButton, 3> tabs;
    std::array<Page, 3> pages;
    MoraComponentPages host{true};
};

/// A filter curve drawn from the filter record that the invisible surface on top of it edits.
class FilterDisplay : public juce::Component {
public:
    FilterDisplay() : surface(context.binder) {
        // Both values are on the scale that paint() divides by 127.
        filter.cutoff = 80;
        filter.resonance = 50;
        addAndMakeVisible(surface);
        bindings.bind(surface, BoundField::block(filter));
        // The surface changes the record but this component paints the curve, so each edit has to
        // ask for a repaint here.
        bindings.watchEdits(BoundField::block(filter), [this] { repaint(); });
    }

    void resized() override { surface.setBounds(getLocalBounds()); }

    // The curve is a flat line at 60% of the height, raised around the corner and falling to its
    // right. At 200 by 80 with cutoff 80 and resonance 50, the corner is at x = 126 and the peak
    // is 15.7 high, so the line rises from y = 48 to about 32 there.
    void paint(juce::Graphics& g) override {
        g.setColour(findColour(Colour::containerFG));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
        const float w = float(getWidth()), h = float(getHeight());
        const float corner = w * float(filter.cutoff) / 127.0f;
        const float peak = float(filter.resonance) / 127.0f * 0.5f * h;
        juce::Path curve;
        curve.startNewSubPath(0.0f, h * 0.6f);
        for (float x = 1.0f; x <= w; x += 1.0f) {
            // The bump is a bell curve whose width is 8% of the component's. At zero width the
            // loop does not run, so this never divides by zero.
            const float distance = (x - corner) / (0.08f * w);
            const float bump = peak * std::exp(-distance * distance);
            const float fall = x > corner ? (x - corner) * 1.2f : 0.0f;
            // y grows downwards, so the bump is subtracted and the fall added. The limit keeps the
            // line inside: at x = 160 in the example the sum is about 88.6, which becomes 80.
            curve.lineTo(x, juce::jlimit(0.0f, h, h * 0.6f - bump + fall));
        }
        g.setColour(juce::Colour(0xFF93EFA4));
        g.strokePath(curve, juce::PathStrokeType(1.5f));
        g.setColour(findColour(Colour::textSecondary));
        g.setFont(getFontFor(*this, FontWeight::regular, 10.0f));
        g.drawText(juce::String(filter.type.toString()) + ", drag me", getLocalBounds().reduced(6),
                   juce::Justification::topRight);
    }

private:
    KitContext context;
    MAIN_FILTER_PRESET filter;
    GUI_FilterControl surface;
    // Declared last so that the bindings are destroyed before the record and the surface they
    // refer to.
    BindingSet bindings{context, BindingSet::Commit::own};
};

juce::Component* makeFxSlider(double minimum, double value) {
    auto* slider = new GUI_FXSlider("amount");
    // The range is set before the value: -0.4 fits the bipolar sample's range of -1 to 1, but not
    // 0 to 1.
    slider->setRange(minimum, 1.0);
    slider->setValue(value, juce::dontSendNotification);
    return slider;
}

} // namespace

std::unique_ptr<Sheet> makeSelectorsSheet() {
    // Each reference below points into this vector, and adding a row may move its elements. Finish
    // one row before adding the next, and do not use an earlier reference afterwards.
    std::vector<SampleRow> rows;

    auto& radios = rows.emplace_back(SampleRow{"Radio selectors"}).samples;
    radios += enabledAndDisabled("column", 70, 64, [] { return makeRadio(true, 1.0); });
    radios += enabledAndDisabled("row", 200, 16, [] { return makeRadio(false, 2.0); });
    radios += enabledAndDisabled("vowels, at E", 44, 84, [] {
        auto* vowels = new GUI_VowelSelector("vowel");
        vowels->setValue(63.5, juce::dontSendNotification);
        return vowels;
    });

    auto& pickers = rows.emplace_back(SampleRow{"Value pickers and effect sliders"}).samples;
    pickers += enabledAndDisabled("five items", 200, 22,
                                  [] { return makePicker("1/4 | 1/8 | 1/16 | 1/32 | 1/64", 2); });
    // Twelve items in 220 pixels leave about 18 pixels each, against 40 for the five items above.
    // A braced sample returns a unique_ptr, while enabledAndDisabled takes a factory that returns
    // a plain pointer.
    pickers += {{"twelve steps, narrow cells", 220, 22, [] {
                     auto* picker = new GUI_ValuePicker();
                     picker->setItems("1|2|3|4|5|6|7|8|9|10|11|12");
                     picker->setValue(8, false);
                     return std::unique_ptr<juce::Component>(picker);
                 }}};
    pickers += enabledAndDisabled("effect slider", 140, 22, [] { return makeFxSlider(0.0, 0.6); });
    pickers += {{"bipolar, below 0", 140, 22,
                 [] { return std::unique_ptr<juce::Component>(makeFxSlider(-1.0, -0.4)); }}};

    auto& frames = rows.emplace_back(SampleRow{"Frames, layer names and surfaces"}).samples;
    frames += enabledAndDisabled("tab frame and pages", 240, 100, [] { return new TabbedPanel(); });
    frames += {{"pages shown by button name", 150, 100,
                [] { return std::unique_ptr<juce::Component>(new NamedPages()); }}};
    // Returns a factory for the given layer. The number is captured by value because the inner
    // lambda runs after the outer one has returned, and the shared source is only built once a
    // button is made.
    const auto layerName = [](int layer) {
        return [layer] {
            auto& source = layerSource();
            return new GUI_LayerNameSelector("layerName", source.context, *source.preset, layer);
        };
    };
    // The outer lambda keeps its own copy of layerName, which is a local of this function.
    // layerName(0) gives the factory, and the second pair of brackets calls it.
    frames += {{"layer 1, default name", 114, 24,
                [layerName] { return std::unique_ptr<juce::Component>(layerName(0)()); }}};
    frames += enabledAndDisabled("layer 2, named bass", 114, 24, layerName(1));
    frames += {{"filter drag surface", 200, 80,
                [] { return std::unique_ptr<juce::Component>(new FilterDisplay()); }},
               {"invisible dial (draws nothing)", 40, 40,
                [] { return std::unique_ptr<juce::Component>(new GUI_InvisibleDial("wave")); }}};
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
