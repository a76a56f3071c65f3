/// A small skin root with the components that the main skin names, over a data folder of its own.
#pragma once

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/ComponentTree.h"
#include "ui/skin/SkinSupport.h"

#include <gmock/gmock.h>

namespace Kivo::test {

struct SkinFixture : testing::Test {
    struct Root : SkinSupport {
        Root() : SkinSupport("Family", 100, 50) {}
        void setBusy(Activity) override {}
        juce::String getDataFolder() override { return data.file().getFullPathName(); }
        juce::String getScreenshotName() override { return "a/page"; }

        TempFolder data;
    };

    SkinFixture() {
        root.setLookAndFeel(&look);
        root.getDefinitions("skin-definitions.json");
        tree.grow({"hdr", "footer/macros", "backside", "pageContainer/arpeggiator/arpeggiator",
                   "pageContainer/librarian/librarian/preview enable"});
    }

    /// As "aarrggbb", the way a component at that path sees it.
    std::string colour(int id, const char* path = "pageContainer") {
        return tree[path].findColour(id, true).toString().paddedLeft('0', 8).toStdString();
    }

    GUI_LookAndFeel look;
    Root root;
    ComponentTree tree{root};
    LogCapture log;
};

} // namespace Kivo::test
