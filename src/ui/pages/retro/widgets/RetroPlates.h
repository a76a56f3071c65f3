/// Pictures that the retro panel lays over its faceplate: the disk lamp, lit while a preset loads
/// or saves, and the plate with the reverb types' names, which shows one of its two sets. Neither
/// takes the mouse. For the message thread.
#pragma once

#include "ui/pages/retro/widgets/RetroPictures.h"

#include <array>

class GUI_RetroHDDIcon : public juce::Component {
public:
    /// Named after the file, without folder and extension.
    explicit GUI_RetroHDDIcon(const juce::String& assetPath);

    void paint(juce::Graphics& g) override;

private:
    retro::ScaledPicture image;
};

class GUI_RetroReverbNames : public juce::Component {
public:
    static constexpr juce::uint32 tint = 0xff1e1e37;

    GUI_RetroReverbNames();

    /// 0 the rooms, 1 the larger spaces. Its user repaints it.
    int page = 0;

    const juce::Image& getPlate(int index) const { return plates[size_t(index)].getImage(); }

    void paint(juce::Graphics& g) override;

private:
    std::array<retro::ScaledPicture, 2> plates;
};
