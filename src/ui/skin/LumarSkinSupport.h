/// The skin root of the main editor. For the message thread.
#pragma once

#include "base/files/Paths.h"
#include "ui/skin/SkinSupport.h"

#include <functional>

class LumarSkinSupport : public Kivo::SkinSupport {
public:
    static constexpr int designWidth = 1466, designHeight = 1112;

    LumarSkinSupport() : SkinSupport("L5 Main", designWidth, designHeight) {}

    void setBusy(Activity activity) override {
        if (onActivity)
            onActivity(activity);
    }

    juce::String getDataFolder() override { return Kivo::Paths::libraryFolder().getFullPathName(); }
    juce::String getScreenshotName() override { return nameScreenshot ? nameScreenshot() : ""; }

    std::function<void(Activity)> onActivity;     ///< the editor shows it on the user's avatar
    std::function<juce::String()> nameScreenshot; ///< the editor gives its current page's name
};
