// The kit's text buttons, toggles, lock and heart, and the display-like panel.

#include "gallery/sheets/SampleRows.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/buttons/GUI_Button.h"
#include "ui/widgets/buttons/GUI_LockButton.h"
#include "ui/widgets/buttons/GUI_ToggleButton.h"
#include "ui/widgets/panels/GUI_LCD_Group.h"
#include "ui/widgets/text/TextEditorEx.h"

namespace Kivo::gallery {
namespace {

/// An information panel as the sample import shows it.
juce::Component* makeLcdPanel() {
    // The callback below captures this raw pointer but is stored in the panel itself, so it cannot
    // outlive it.
    auto* panel = new GUI_LCD_Group("info", Colour::display);
    // As the skin rules of the sample pages colour their panels: the fields then take the text
    // colour of the panel's read-outs on a clear background.
    panel->onSkinChanged = [panel] {
        // There may be no parent yet. The colour is asked of the parent because the panel's own
        // text colour is the one being set here: asking the panel would return the last value
        // again.
        if (const auto* parent = panel->getParentComponent())
            panel->setColour(Colour::text, parent->findColour(Colour::text, true));
    };
    const int rowHeight = 20, labelWidth = 70, margin = 8;
    const std::pair<const char*, const char*> rows[] = {{"Root key", "C3"}, {"Length", "2.41 s"}};
    // The rows land at y 8 and 28 and leave y at 48. The button then spans 52 to 74 and the field
    // 80 to 100, which fits the height of 110 that the sample gets below.
    int y = margin;
    for (const auto& [name, value] : rows) {
        panel->addLabel(name).setBounds(margin, y, labelWidth, rowHeight);
        panel->addLabel(value).setBounds(margin + labelWidth, y, 80, rowHeight);
        y += rowHeight;
    }
    panel->addButton("Loop: forward").setBounds(margin, y + 4, 180, rowHeight + 2);
    auto& field = panel->addTextEditor("name");
    field.setBounds(margin, y + 32, 180, rowHeight);
    field.setText("Soft Piano C3");
    return panel;
}

} // namespace

// Builds the rows one after another, each through a reference to the samples of the row just
// appended. A later emplace_back may move the rows, so a reference is good only until the next row
// is added.
std::unique_ptr<Sheet> makeButtonsSheet() {
    std::vector<SampleRow> rows;

    auto& text = rows.emplace_back(SampleRow{"Text buttons"}).samples;
    text += enabledAndDisabled("filled", 100, 26, [] {
        // As the preset list's Save button sets it.
        auto* button = new GUI_Button("Save");
        button->cornerSize = 1.0f;
        button->fillColourId = Colour::buttonsForeground;
        return button;
    });
    // A single sample is written as a braced entry whose factory returns an owning pointer to the
    // base class, unlike the factory above, which returns a plain new button.
    text += {{"filled, accent", 100, 26, [] {
                  // As the librarian's Save button sets it.
                  auto* button = new GUI_Button("Save");
                  button->cornerSize = 4.0f;
                  button->fillColourId = Colour::accent;
                  button->textColourId = Colour::background;
                  return std::unique_ptr<juce::Component>(button);
              }}};
    text +=
        enabledAndDisabled("outline, off", 100, 24, toggled<GUI_OutlineButton>(false, "Bypass"));
    text += enabledAndDisabled("outline, on", 100, 24, toggled<GUI_OutlineButton>(true, "Bypass"));
    text += {{"outline, corner 4 px", 100, 24, [] {
                  auto* button = new GUI_OutlineButton("Reset");
                  button->corner = -4.0f;
                  // Sets the state without telling listeners, as only the look matters here.
                  button->setToggleState(true, juce::dontSendNotification);
                  return std::unique_ptr<juce::Component>(button);
              }}};

    auto& toggles = rows.emplace_back(SampleRow{"Header toggles"}).samples;
    toggles += enabledAndDisabled("off", 60, 16, toggled<GUI_FX_Toggle>(false, "SYNC"));
    toggles += enabledAndDisabled("on", 60, 16, toggled<GUI_FX_Toggle>(true, "SYNC"));
    toggles += enabledAndDisabled("with arrow", 90, 16, [] {
        auto* toggle = new GUI_FX_Toggle("MODE");
        toggle->arrow = true;
        return toggle;
    });

    auto& icons = rows.emplace_back(SampleRow{"Heart and lock"}).samples;
    icons += enabledAndDisabled("liked", 22, 22, toggled<GUI_LikeToggle>(true));
    // toggled returns a factory, and the second pair of parentheses runs it. Inside the lambda
    // this happens only when the sample is made.
    icons += {{"not liked", 22, 22,
               [] { return std::unique_ptr<juce::Component>(toggled<GUI_LikeToggle>(false)()); }}};
    // Both states get the same two icons in the same order; only the toggle state differs.
    const auto lock = [](bool on) {
        return toggled<GUI_LockButton>(on, juce::String(Icons::boreal_solidLock),
                                       juce::String(Icons::boreal_solidLockOpen));
    };
    icons += enabledAndDisabled("locked", 18, 18, lock(true));
    icons += enabledAndDisabled("unlocked", 18, 18, lock(false));

    auto& panels = rows.emplace_back(SampleRow{"Display panel"}).samples;
    panels += enabledAndDisabled("labels, button, field", 200, 110, makeLcdPanel);
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
