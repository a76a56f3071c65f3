// The preset list with user and factory rows, the popup browser of part presets, and the category
// drop-down, over a folder of sample presets that the gallery writes for itself.

#include "base/files/Paths.h"
#include "framework/caches/FilenameCache.h"
#include "gallery/KitContext.h"
#include "gallery/sheets/SampleRows.h"
#include "library/PresetPath.h"
#include "ui/widgets/presets/GUI_PresetCategory.h"
#include "ui/widgets/presets/GUI_PresetListbox.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

namespace Kivo::gallery {
namespace {

constexpr int listNameLength = 32;

/// Sample presets: a few of the user's, the rest from the factory.
struct SamplePresets {
    SamplePresets() {
        const auto base = juce::File::getSpecialLocation(juce::File::tempDirectory)
                              .getChildFile("lumar-gallery-presets");
        if (!Paths::userFolder().isDirectory())
            Paths::setUserFolder(base.getChildFile("user"));
        const auto user =
            Paths::userFolder().getChildFile(PresetNames::userFolder).getChildFile("Gallery Arps");
        const auto factory = base.getChildFile("factory");
        for (const char* name : {"My Bounce", "Night Walk"})
            (void)user.getChildFile(juce::String(name) + ".lap").create();
        for (const char* name : {"Chord Stabs", "Dotted Eighths", "Octave Runner", "Rolling Bass",
                                 "Sixteenth Pulse", "Triplet Climb"})
            (void)factory.getChildFile(juce::String(name) + ".lap").create();
        cache.setFolder(0, factory);
        cache.setFolder(1, user);
        cache.scan();
    }

    FilenameCache cache{"galleryArps", ".lap"};
    KitContext context;
};

SamplePresets& presets() {
    static SamplePresets made;
    return made;
}

juce::Component* makeList() {
    auto* list = new GUI_PresetListbox(presets().context, "presets", listNameLength);
    list->files = [] { return presets().cache.getResults(); };
    // Lists stand on their frame's panel, never on a background of their own.
    list->setColour(Colour::listboxBackground, juce::Colours::transparentBlack);
    list->reload();
    list->selectRow(1);
    return list;
}

/// Shows a browser frame over its whole area, as the editor opens one at a place.
class FrameHolder : public juce::Component {
public:
    FrameHolder() {
        frame.onClose = [] {};
        frame.onSave = [](const juce::String&) {};
        frame.onPresetChosen = [](const juce::File&) {};
        frame.setHeading("My Bounce 2");
    }

    void resized() override {
        constexpr int inset = GUI_PresetListboxFrame::margin;
        if (frame.getParentComponent() == nullptr)
            frame.showAt(*this, {inset, inset}, {getWidth() - 2 * inset, getHeight() - 2 * inset});
    }

private:
    GUI_PresetListboxFrame frame{presets().context, presets().cache, "Arpeggiator presets", 300};
};

juce::Component* makeCategory(int selected) {
    auto* category =
        new GUI_PresetCategory({"LD Lead", "BS Bass", "PD Pad", "PL Pluck", "KY Keys"});
    if (selected >= 0)
        category->setSelectedItemIndex(selected, juce::dontSendNotification);
    return category;
}

} // namespace

std::unique_ptr<Sheet> makePresetsSheet() {
    std::vector<SampleRow> rows;

    auto& lists = rows.emplace_back(SampleRow{.heading = "Preset lists", .alignTop = true}).samples;
    lists += enabledAndDisabled("user and factory rows", 210, 180, makeList);
    lists += enabledAndDisabled("browser frame", 250, 300, [] { return new FrameHolder(); });

    auto& categories = rows.emplace_back(SampleRow{"Category drop-down"}).samples;
    categories += enabledAndDisabled("bass chosen", 80, 22, [] { return makeCategory(1); });
    categories += {{"unknown code", 80, 22,
                    [] { return std::unique_ptr<juce::Component>(makeCategory(-1)); }}};
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
