// Drop-downs, the filtered drop-down's panel, the kit's list rows and arrangers.

#include "gallery/sheets/SampleRows.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/lists/GUI_ComponentArranger.h"
#include "ui/widgets/lists/GUI_Listbox.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"

namespace Kivo::gallery {
namespace {

constexpr char filterTypes[] =
    "#low-pass | lp6 | lp12 | lp24 | - | #high-pass | hp6 | hp12 | ^ | #band-pass | bp6 | bp12";

juce::Component* makeDropdown(bool withArrow) {
    auto* dropdown = new GUI_DropdownMenu("Filter type");
    dropdown->addItems(filterTypes, 3);
    dropdown->setDrawArrow(withArrow);
    return dropdown;
}

/// The filtered drop-down's panel as it opens, with the drop-down above it.
class OpenFilteredDropdown final : public juce::Component {
public:
    OpenFilteredDropdown() {
        dropdown.addItems("#Analog | Saw lead | Square lead | - | #Digital | Glass pad | Saw pad | "
                          "Bell | Choir | Strings",
                          6);
        addAndMakeVisible(dropdown);
        panel = std::make_unique<GUI_FilteredDropdownMenu::GUI_FilteredSearchBox>(
            dropdown, *dropdown.getRootMenu());
        addAndMakeVisible(*panel);
    }
    void resized() override {
        auto area = getLocalBounds();
        dropdown.setBounds(area.removeFromTop(dropdownHeight));
        panel->setBounds(area);
    }

private:
    static constexpr int dropdownHeight = 22;
    GUI_FilteredDropdownMenu dropdown{"Preset"};
    std::unique_ptr<GUI_FilteredDropdownMenu::GUI_FilteredSearchBox> panel;
};

/// Rows as the librarian's lists draw them: a badge, a name and a count at the right.
class SampleList final : public GUI_Listbox {
public:
    SampleList() {
        setModel(this);
        selectRow(1);
    }

    int getNumRows() override { return static_cast<int>(std::size(rows)); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                          bool selected) override {
        // A disabled list draws no selection, so its rows keep their plain colours too.
        selected = selected && isEnabled();
        const bool hovered = row == hoverHint;
        paintRowBackground(g, width, height, selected, hovered);
        const auto& [name, count] = rows[static_cast<size_t>(row)];
        const juce::String text(name);
        paintRowText(text + count, g, 4, width - getScrollBarInset() - 8, height, selected,
                     row == 4, hovered, text.length(), row < 3 ? 3 : 0,
                     selected ? Colour::browserTextSelected : Colour::groupText);
    }
    bool isRowSelectable(int row) override { return row != 4; }

private:
    static constexpr int hoverHint = 2;
    /// Names begin with a two-letter code and a blank, which the badge shows.
    static constexpr std::pair<const char*, const char*> rows[] = {
        {"LD Lead", "128"}, {"PD Pads", "96"}, {"BS Bass", "204"},
        {"Keys", "57"},     {"Unsorted", "3"}, {"Arpeggios", "31"}};
};

/// Effect slots that the user reorders by dragging.
juce::Component* makeArranger(bool vertical) {
    auto* arranger = new GUI_ComponentArranger();
    arranger->setMode(vertical);
    arranger->setSpacing(4);
    for (const char* name : {"Chorus", "Delay", "Reverb"}) {
        auto* card = new GUI_Card(name, Colour::containerFG, 4.0f, 1.0f);
        card->addLabel(name).setBounds(8, 4, 90, 18);
        arranger->insertRow(card, 99, true);
    }
    return arranger;
}

} // namespace

std::unique_ptr<Sheet> makeDropdownsSheet() {
    std::vector<SampleRow> rows;

    auto& dropdowns = rows.emplace_back(SampleRow{"Drop-downs"}).samples;
    dropdowns += enabledAndDisabled("with arrow", 140, 22, [] { return makeDropdown(true); });
    dropdowns += {{"without arrow", 140, 22,
                   [] { return std::unique_ptr<juce::Component>(makeDropdown(false)); }}};

    auto& filtered = rows.emplace_back(SampleRow{"Filtered drop-downs"}).samples;
    filtered += enabledAndDisabled("closed", 140, 22, [] {
        auto* dropdown = new GUI_FilteredDropdownMenu("Preset");
        dropdown->addItems("Saw lead | Glass pad | Choir", 2);
        return dropdown;
    });

    auto& open = rows.emplace_back(SampleRow{"Filtered drop-down, open"}).samples;
    open += {{"open panel", 220, 300,
              [] { return std::unique_ptr<juce::Component>(new OpenFilteredDropdown()); }}};
    return makeSampleSheet(rows);
}

std::unique_ptr<Sheet> makeListsSheet() {
    std::vector<SampleRow> rows;

    auto& lists = rows.emplace_back(SampleRow{"List rows"}).samples;
    lists += enabledAndDisabled("badges and counts", 240, 160, [] { return new SampleList(); });

    auto& arrangers = rows.emplace_back(SampleRow{"Arrangers"}).samples;
    arrangers += enabledAndDisabled("stacked", 160, 90, [] { return makeArranger(true); });
    arrangers += {{"side by side", 330, 26,
                   [] { return std::unique_ptr<juce::Component>(makeArranger(false)); }}};
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
