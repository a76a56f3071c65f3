#include "ui/pages/retro/widgets/RetroPlates.h"

#include "services/Assets.h"
#include "services/images/ImageEffects.h"

namespace {

constexpr const char* plateFiles[] = {"retro/reverb_names_1.png", "retro/reverb_names_2.png"};
constexpr float lampShadowCorner = 10.0f;

} // namespace

GUI_RetroHDDIcon::GUI_RetroHDDIcon(const juce::String& assetPath)
    : Component(juce::File::createFileWithoutCheckingPath(assetPath).getFileNameWithoutExtension()),
      image(Kivo::getAssetImage(assetPath)) {
    setInterceptsMouseClicks(false, false);
    setWantsKeyboardFocus(false);
    setAccessible(false);
}

void GUI_RetroHDDIcon::paint(juce::Graphics& g) {
    g.setColour(juce::Colours::black.withAlpha(0.15f));
    g.fillRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), lampShadowCorner);
    g.setOpacity(1.0f);
    image.draw(g, getLocalBounds().toFloat());
}

GUI_RetroReverbNames::GUI_RetroReverbNames() : Component("reverbNames") {
    setInterceptsMouseClicks(false, false);
    for (size_t index = 0; index < plates.size(); ++index) {
        const auto plate = Kivo::getAssetImage(plateFiles[index]);
        if (!plate.isValid())
            continue;
        // The cached picture is shared with every other panel: one already in ARGB would come
        // back as itself, and each panel made while another lives would tint its names again.
        auto tinted = plate.convertedToFormat(juce::Image::ARGB).createCopy();
        Kivo::applyBlend(tinted, Kivo::BlendMode::multiply, juce::Colour(tint));
        plates[index] = retro::ScaledPicture(tinted);
    }
}

void GUI_RetroReverbNames::paint(juce::Graphics& g) {
    plates[size_t(juce::jlimit(0, 1, page))].draw(g, getLocalBounds().toFloat());
}
