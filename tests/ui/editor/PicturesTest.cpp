// Writes the pictures of the dialogs and menus that the shell's edits and saves show, in both
// looks at 100 % and 200 %, for a person to look at. Run by hand:
//
//     LUMAR_PICTURES=folder xvfb-run ui_tests --gtest_also_run_disabled_tests \
//         --gtest_filter='*Pictures*'

#include "engine/Messages.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/menus/AddEffectMenu.h"
#include "ui/editor/menus/DestinationMenus.h"

namespace Kivo::test {
namespace {

// Opens an editor on a prepared sound, brings up three dialogs and builds three menus, and saves a
// PNG of each one for each pairing of look and scale, 24 files in all. A dialog is a snapshot of
// the live editor, so it has to be open first and is closed after its picture. A menu never opens:
// its rows are measured and painted straight through the look. Both ways end in the same step that
// writes the image into the folder taken from the environment.
struct Pictures : EditorTest {
    Pictures() {
        openEditor();
        auto& image = engine().image();
        image.layers[2].properties.enabled = 1;
        image.layers[2].properties.name.assign("bass");
        image.layers[2].properties.fxGroup = 3;
        image.layers[2].sources.plays[0] = 1;
        // The lines above write straight into the engine's image, so the message loop runs here to
        // let the open editor catch up before any picture is taken.
        pumpMessages(300);
    }

    void write(const juce::Image& picture, const juce::String& name) {
        const auto file = folder.getChildFile(name + ".png");
        // A juce::FileOutputStream starts at the end of a file that exists, so a picture left from
        // an earlier run has to go first.
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(picture, out);
    }

    /// The editor with its open dialog.
    void writeDialog(const juce::String& name, float scale) {
        ASSERT_TRUE(pumpUntil([&] { return editor->dialog.isOpen(); }));
        pumpMessages(50);
        // With the room that the dialog's shadow takes around it.
        const auto area = editor->getLocalArea(&editor->dialog, editor->dialog.getLocalBounds());
        write(editor->createComponentSnapshot(
                  area.expanded(24).getIntersection(editor->getLocalBounds()), true, scale),
              name);
        // Closing is what makes the wait at the top meaningful for the next picture: a dialog left
        // open would satisfy it at once.
        editor->dialog.close();
        pumpMessages(20);
    }

    /// The menu as its window draws it: the look's background and each item at its ideal size.
    void writeMenu(const juce::PopupMenu& menu, juce::LookAndFeel& look, const juce::String& name,
                   float scale) {
        constexpr int standardHeight = 24, border = 4;
        struct Row {
            // Points into the menu's own items, so the menu has to outlive the rows. A temporary
            // passed as the argument lives until the call returns, which is long enough.
            const juce::PopupMenu::Item* item;
            int height;
        };
        std::vector<Row> rows;
        // The height starts with the border above and below: five items of 24 give 8 + 120 = 128,
        // or 256 pixels at scale 2.
        int width = 0, height = 2 * border;
        // The iterator stays on the top level, so a submenu appears as one row with its arrow.
        for (juce::PopupMenu::MenuItemIterator items(menu); items.next();) {
            const auto& item = items.getItem();
            int itemWidth = 0, itemHeight = 0;
            look.getIdealPopupMenuItemSize(item.text, item.isSeparator, standardHeight, itemWidth,
                                           itemHeight);
            rows.push_back({&item, itemHeight});
            width = std::max(width, itemWidth + 40);
            height += itemHeight;
        }
        juce::Image picture(juce::Image::ARGB, int(float(width) * scale),
                            int(float(height) * scale), true);
        juce::Graphics g(picture);
        g.addTransform(juce::AffineTransform::scale(scale));
        look.drawPopupMenuBackground(g, width, height);
        int y = border;
        for (size_t row = 0; row < rows.size(); ++row) {
            const auto& item = *rows[row].item;
            // The second row is drawn as if the mouse were over it, if it is enabled, so that the
            // highlight is in the picture too.
            look.drawPopupMenuItem(g, {0, y, width, rows[row].height}, item.isSeparator,
                                   item.isEnabled, row == 1 && item.isEnabled, item.isTicked,
                                   item.subMenu != nullptr, item.text, {}, nullptr, nullptr);
            y += rows[row].height;
        }
        write(picture, name);
    }

    const juce::File folder{
        juce::SystemStats::getEnvironmentVariable("LUMAR_PICTURES", "/tmp/lumar-pictures")};
};

TEST_F(Pictures, DISABLED_OfTheSaveDialogsAndTheEditMenus) {
    struct Look {
        const char* name;
        GUI_LumarLookAndFeel& look;
    };
    for (const auto& [lookName, look] :
         {Look{"main", editor->getMainLookAndFeel()}, Look{"retro", editor->getRetroLookAndFeel()}})
        for (const float scale : {1.0f, 2.0f}) {
            // Gives endings such as "-retro-200", which keep the files of the four rounds apart.
            const auto suffix = juce::String("-") + lookName + "-" + juce::String(int(scale * 100));
            editor->dialog.setLookAndFeel(&look);
            auto& image = engine().image();

            image.properties.name.assign("Pad/Lead");
            front().actionListenerCallback("save_preset");
            writeDialog("dialog-preset-name" + suffix, scale);
            front().actionListenerCallback(juce::String(Message::saveError) + "/x/Warm Pad.fxp");
            writeDialog("dialog-save-error" + suffix, scale);
            // Opened directly, so no preset file has to exist for the question to appear.
            editor->showLocalisedDialog("prs_overwrite", "button_overwrite", {}, false,
                                        {{"name", "Warm Pad"}});
            writeDialog("dialog-overwrite" + suffix, scale);

            juce::PopupMenu layers, groups;
            OSHelpers::OSC::buildOSCDestMenu(*editor, layers, 0);
            writeMenu(layers, look, "menu-oscillator" + suffix, scale);
            OSHelpers::Layer::buildLayerDestMenu(*editor, groups, 0);
            writeMenu(groups, look, "menu-layer" + suffix, scale);
            writeMenu(OSHelpers::FX::buildAddEffectMenu(*editor, 3, -1), look,
                      "menu-add-effect" + suffix, scale);
        }
    // Puts the dialog back on the look that it inherits from its parent.
    editor->dialog.setLookAndFeel(nullptr);
}

} // namespace
} // namespace Kivo::test
