/// The pictures of the retro panel, drawn by program at twice their size on the panel: the
/// faceplate with its captions, the knob and screw frames, the LED layers, the reverb name plates,
/// the disk lamps and the word mark. Main thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>

namespace retroart {

inline constexpr float pixelScale = 2.0f; ///< pictures are made at twice the panel's size

/// Where the layout document puts every component of the panel, in panel coordinates, by its
/// path of names ("filter/cover/lp").
using Places = std::map<juce::String, juce::Rectangle<float>>;

/// Lays out a tree of stand-in components named as the document names them.
Places layOutPanel();

/// A file below the retro asset folder and its picture.
using Writer = std::function<void(const juce::String& path, const juce::Image& image)>;

void drawFaceplate(const Places& places, const Writer& write);
void drawKnobs(const Writer& write);
void drawScrews(const Writer& write);
void drawLedLayers(const Writer& write);
void drawReverbPlates(const Places& places, const Writer& write);
void drawDiskLamps(const Writer& write);
void drawWordMark(const Writer& write);

/// Inter at a weight, as the editor draws it.
juce::Font font(int weight, float height);

} // namespace retroart
