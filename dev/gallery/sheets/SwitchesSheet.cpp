// The small buttons of the pages: polarity, effect toggles, mute and solo, page buttons, power,
// option toggles, toolbar buttons and animated switches.

#include "gallery/sheets/SampleRows.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/buttons/GUI_BipolarButton.h"
#include "ui/widgets/buttons/GUI_EffectButtons.h"
#include "ui/widgets/buttons/GUI_MuteSolo.h"
#include "ui/widgets/buttons/GUI_NavButtons.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/buttons/GUI_ToolbarButton.h"
#include "ui/widgets/buttons/GUI_iOSToggle.h"

namespace Kivo::gallery {
namespace {

/// A mute button left of a solo button, as layers have them.
class MuteSoloPair final : public juce::Component {
public:
    // Both states are set silently, so creating the pair does not report a mute or solo to
    // listeners.
    MuteSoloPair(bool muted, bool soloed) {
        mute.setToggleState(muted, juce::dontSendNotification);
        solo.setToggleState(soloed, juce::dontSendNotification);
        addAndMakeVisible(mute);
        addAndMakeVisible(solo);
    }
    // Mute gets half the width, rounded down, and solo gets whatever is left, so an odd width
    // loses no pixel: 44 splits into 22 and 22, 45 into 22 and 23.
    void resized() override {
        auto area = getLocalBounds();
        mute.setBounds(area.removeFromLeft(getWidth() / 2));
        solo.setBounds(area);
    }

private:
    GUI_MuteSolo mute{GUI_MuteSolo::mute}, solo{GUI_MuteSolo::solo};
};

} // namespace

std::unique_ptr<Sheet> makeSwitchesSheet() {
    // The references below point into this vector, and adding a row may move its elements. Fill
    // each row completely before starting the next.
    std::vector<SampleRow> rows;

    auto& small = rows.emplace_back(SampleRow{"Polarity, effect toggles, mute and solo"}).samples;
    // toggled returns a factory and not a button, so it can be passed on uncalled. Its first
    // argument is the on state.
    small += enabledAndDisabled("bipolar", 18, 18, toggled<GUI_BipolarButton>(true, "bipolar"));
    // A braced sample has to return a unique_ptr, so the factory from toggled is called here, by
    // the final pair of brackets, and the new button is handed over at once.
    small += {{"unipolar", 18, 18, [] {
                   return std::unique_ptr<juce::Component>(
                       toggled<GUI_BipolarButton>(false, "unipolar")());
               }}};
    small += enabledAndDisabled("header, on", 56, 16,
                                toggled<GUI_FXHeader_ToggleButton>(true, "sync", "SYNC"));
    // Only the state differs from the sample above, so the two can be compared directly.
    small += {{"header, off", 56, 16, [] {
                   return std::unique_ptr<juce::Component>(
                       toggled<GUI_FXHeader_ToggleButton>(false, "sync", "SYNC")());
               }}};
    small += enabledAndDisabled("boost, on", 40, 16,
                                toggled<GUI_FXTool_BoostButton>(true, "boost", "+6"));
    // The pair has two states, while toggled takes one, so it is created by a lambda of its own.
    small += enabledAndDisabled("mute on, solo off", 44, 18,
                                [] { return new MuteSoloPair(true, false); });
    // The opposite states of the sample above, so that each button is seen both on and off.
    small += {{"mute off, solo on", 44, 18,
               [] { return std::unique_ptr<juce::Component>(new MuteSoloPair(false, true)); }}};

    auto& pages = rows.emplace_back(SampleRow{"Page buttons and power"}).samples;
    pages +=
        enabledAndDisabled("text, chosen", 90, 30, toggled<GUI_NavButton_BigText>(true, "LAYERS"));
    pages += {{"icon and text, chosen", 64, 58, [] {
                   return std::unique_ptr<juce::Component>(
                       toggled<GUI_NavButton_Main>(true, "layers", "main-menu/layers", "Layers")());
               }}};
    // The page buttons appear both chosen and not chosen. This one is not, unlike the "Layers"
    // button before it.
    pages += enabledAndDisabled(
        "icon and text", 64, 58,
        toggled<GUI_NavButton_Main>(false, "routing", "main-menu/routing", "Routing"));
    pages += {{"icon only", 48, 48, [] {
                   return std::unique_ptr<juce::Component>(
                       toggled<GUI_NavButton_Main>(false, "retro", "main-menu/retro", "")());
               }}};
    // The power samples differ in their last flag: it is false here and true for the one with a
    // label, which is also 110 pixels wide instead of 20 to make room for the text.
    pages += enabledAndDisabled("power, on", 20, 20,
                                toggled<GUI_PowerButton>(true, "Filter", false, false));
    pages += {{"power, off", 20, 20, [] {
                   return std::unique_ptr<juce::Component>(
                       toggled<GUI_PowerButton>(false, "Filter", false, false)());
               }}};
    pages += enabledAndDisabled("power with label", 110, 20,
                                toggled<GUI_PowerButton>(true, "Delay", false, true));

    auto& options = rows.emplace_back(SampleRow{"Option toggles and toolbar buttons"}).samples;
    options +=
        enabledAndDisabled("on", 80, 22, toggled<GUI_Toggle>(true, "Retrigger", FontStyle::normal));
    options += {{"off", 80, 22, [] {
                     return std::unique_ptr<juce::Component>(
                         toggled<GUI_Toggle>(false, "Retrigger", FontStyle::normal)());
                 }}};
    // Built by hand because this sample also sets the button's text, and leaves the toggle state
    // as the constructor set it.
    options += enabledAndDisabled("icon and text", 96, 24, [] {
        auto* button = new GUI_ToolbarButton("Import", Icons::importFile, 15);
        button->setButtonText("Import");
        return button;
    });
    options += {{"chosen", 96, 24,
                 [] {
                     auto* button = new GUI_ToolbarButton("Follow", Icons::arpFollow, 15);
                     // Marks the button as chosen without telling listeners, so no command runs
                     // while the sheet is built.
                     button->setToggleState(true, juce::dontSendNotification);
                     return std::unique_ptr<juce::Component>(button);
                 }},
                {"narrow: icon only", 30, 24, [] {
                     return std::unique_ptr<juce::Component>(
                         new GUI_ToolbarButton("Zoom", Icons::arpZoomIn, 15));
                 }}};

    auto& switches = rows.emplace_back(SampleRow{"Animated switches"}).samples;
    // The flag, the font size and the height change together: true with 12 in a 22 pixel row for
    // the large switch, false with 11 in a 16 pixel row for the small one. Change them as a set.
    switches += enabledAndDisabled("large, on", 160, 22,
                                   toggled<GUI_iOSToggle>(true, "Hold pedal", true, 12.0f));
    switches += {{"large, off", 160, 22, [] {
                      return std::unique_ptr<juce::Component>(
                          toggled<GUI_iOSToggle>(false, "Hold pedal", true, 12.0f)());
                  }}};
    switches += enabledAndDisabled("small, on", 140, 16,
                                   toggled<GUI_iOSToggle>(true, "Legato", false, 11.0f));
    // Called last, once all four rows have their samples.
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
