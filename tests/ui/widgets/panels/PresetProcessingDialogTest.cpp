/*
 * Opens the dialog in a skinned window, reads the options it starts with, and clicks its switches
 * to see which other controls they enable. A disabled control is faded to a quarter of its opacity
 * but still reports its value. The last part checks the layout of the row that holds the author
 * switch and its field.
 */
#include "ui/widgets/panels/GUI_PresetProcessingDialog.h"

#include "support/MessageLoop.h"
#include "ui/widgets/SkinnedWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(PresetProcessingDialog, StartsWithUnusedSamplesDetectedAndGatesItsFields) {
    SkinnedWindow skin;
    GUI_PresetProcessingDialog dialog("Presets/Pads", "Samples");
    dialog.show(skin.root, [](int) {});
    auto& controls = dialog.getControls();
    const auto options = dialog.getOptions();
    EXPECT_FALSE(options.overwriteAuthor);
    EXPECT_TRUE(options.author.isEmpty());
    EXPECT_FALSE(options.optimize);
    EXPECT_TRUE(options.detectUnusedSamples);
    EXPECT_FALSE(options.simulate);
    EXPECT_TRUE(controls.detectUnusedSamples.isEnabled()) << "until optimizing is switched";
    EXPECT_FALSE(controls.author.isEnabled());
    EXPECT_NEAR(controls.author.getAlpha(), 0.25f, 0.01f);

    skin.window.click(controls.overwriteAuthor);
    EXPECT_TRUE(controls.author.isEnabled());
    EXPECT_FLOAT_EQ(controls.author.getAlpha(), 1.0f);
    // Two clicks leave optimizing off, as it was at the start, yet the dependent switch is now
    // disabled: its gate is applied when optimizing is clicked, not when the dialog opens.
    skin.window.click(controls.optimize);
    skin.window.click(controls.optimize);
    EXPECT_FALSE(controls.detectUnusedSamples.isEnabled());
    EXPECT_NEAR(controls.detectUnusedSamples.getAlpha(), 0.25f, 0.01f);
    EXPECT_TRUE(dialog.getOptions().detectUnusedSamples) << "keeps its state";
    EXPECT_TRUE(dialog.getOptions().overwriteAuthor);
    EXPECT_EQ(controls.getBounds().getWidth(), GUI_PresetProcessingDialog::Controls::width);

    // The longest switch text keeps its size: the switch widens and pushes the field right.
    auto& toggle = controls.overwriteAuthor;
    const float height = static_cast<float>(toggle.getHeight());
    constexpr float trackShare = 1.66f, gapAndEnd = 12.0f; // as the switches are drawn
    const float text = juce::GlyphArrangement::getStringWidth(LookAndFeel().getToggleFont(height),
                                                              toggle.getButtonText());
    // One pixel of slack allows for the width being rounded to whole pixels.
    EXPECT_GE(static_cast<float>(toggle.getWidth()), trackShare * height + gapAndEnd + text - 1.0f);
    // The field starts 20 pixels after the switch while its right edge stays on the dialog's, so a
    // longer switch text makes the field narrower, not the row wider.
    EXPECT_EQ(controls.author.getX(), toggle.getRight() + 20);
    EXPECT_EQ(controls.author.getRight(), GUI_PresetProcessingDialog::Controls::width);
    EXPECT_EQ(controls.optimize.getWidth(), 190) << "the others keep their width";
    dialog.close();
    pumpMessages(20);
}

} // namespace
} // namespace Kivo::test
