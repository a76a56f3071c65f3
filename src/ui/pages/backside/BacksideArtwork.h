/// The drawings of the about page: the panel with its screws and vents, the connectors, the fan
/// and the light, all drawn in code so that they are sharp at any scale. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo::Backside {

inline const juce::Colour panelTop{0xFF2C323A}, panelBottom{0xFF1B1F25};
inline const juce::Colour engraving{0xFFB9C4D2};
inline const juce::Colour labelPaper{0xFFE9E4D8}, labelInk{0xFF20242A};
inline const juce::Colour linkInk{0xFF1E7FC4};

/// The brushed metal and its bevel over the whole page.
void paintPanel(juce::Graphics& g, juce::Rectangle<float> page);
/// A cross-head screw, turned by `angle` radians.
void paintScrew(juce::Graphics& g, juce::Point<float> centre, float radius, float angle);
/// Rows of slots with the soft shadow of holes punched into the panel.
void paintVents(juce::Graphics& g, juce::Rectangle<float> area);
/// A jack socket with its nut.
void paintJack(juce::Graphics& g, juce::Point<float> centre, float radius);
/// A round five-pin socket.
void paintDinSocket(juce::Graphics& g, juce::Point<float> centre, float radius);
/// A barrel socket.
void paintPowerSocket(juce::Graphics& g, juce::Point<float> centre, float radius);
/// A printed sticker: a small caption over a name, on a plate of its own so that it reads as a
/// label and not as a button.
void paintBadge(juce::Graphics& g, juce::Rectangle<float> area, const juce::String& caption,
                const juce::String& name, const juce::Font& captionFont,
                const juce::Font& nameFont);

/// Frame 0 or 1 of the fan behind its grille, `size` pixels square; the blades turn between them.
juce::Image drawFan(int size, int frame);
/// The activity light off (frame 0) or lit (frame 1).
juce::Image drawLight(int size, int frame);

} // namespace Kivo::Backside
