/// Menus and value texts that several pages share. For any thread but the audio thread.
///
/// In a menu text "|" separates items, "#" opens a section, "-" is a rule and "^" a new column.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace Kivo {

inline constexpr char filterTypeMenu[] =
    "#eco | lp6 | lp12 | lp24 | - | hp6 | hp12 | hp24 | - | bp6 | bp12 | bp24 | - | "
    "notch6 | notch12 | notch24 | ^ |"
    "#quality | a-lp6 | a-lp12 | a-lp24 | - | a-hp6 | a-hp12 | a-hp24 | - | "
    "a-bp6 | a-bp12 | a-bp24 | - | a-notch6 | a-notch12 | a-notch24 | ^ |"
    "#comb | fbkPos | fbkNeg | - | ffwPos | ffwNeg | ^ |"
    "#ladder | m-lp24 | - | m-hp24 | ^ |"
    "#vintage | v-lp12 | v-lp24 | - | v-hp12 | v-hp24 | - | v-bp12 | v-bp24 | - | "
    "v-notch12 | v-notch24 | ^ |"
    "#other | vowel";

inline constexpr char divisionMenuWithInstant[] =
    "instant | 1/64 | 1/32 | 1/16 | 1/8 | 1/4 | 1/2 | 1/1 | ^ | "
    "instant | 1/64T | 1/32T | 1/16T | 1/8T | 1/4T | 1/2T | 1/1T | ^ | "
    "instant | 1/64D | 1/32D | 1/16D | 1/8D | 1/4D | 1/2D | 1/1D";

inline constexpr char divisionMenu[] = "1/32 | 1/16 | 1/8 | 1/4 | 1/2 | 1/1 | ^ | "
                                       "1/32 T | 1/16 T | 1/8 T | 1/4 T | 1/2 T | 1/1 T | ^ | "
                                       "1/32 D | 1/16 D | 1/8 D | 1/4 D | 1/2 D | 1/1 D";

inline constexpr char curveShapeMenu[] = "linear | - | soft | hard | ease | - | square | ^ | "
                                         "inv linear | - | inv soft | inv hard | inv ease | - | "
                                         "inv square";

/// What a layer or an effect group can be called: its default name ("layer3", "fxgrp3"), a rule,
/// then the drums and the pitched sounds in a column each.
juce::String getLayerCategoryMenu(const juce::String& defaultName);

/// The name of a MIDI note (0..127) as the editor shows it everywhere: with sharps, and with note
/// 60 in the octave that the user's preference gives middle C ("C3" for 3).
juce::String getNoteName(int note, int middleCOctave);

/// The 128 note names of `getNoteName`, a column for each octave.
juce::String getNoteNameMenuString(int middleCOctave);

/// The icon that stands for a modulation scope.
juce::String getScopeIconName(const juce::String& scopeName);

/// Whether a layer's stored name is one that has an icon. A name is free text, and most texts
/// have none.
bool hasLayerIcon(const juce::String& storedName);

/// The editor stores its current page as the hash of the page's name.
uint64_t hashString(const juce::String& text);

/// A pan value, 0..127, as "-4", "C" or "+6", and back.
juce::String getPanText(double value);
double getPanValueFromText(const juce::String& text);

/// A delay time, 0..127, as "1/16 T" when synced and else as "985 ms" or "1.0 s", and back.
juce::String getTimeText(bool synced, double value);
double getTimeValueFromText(const juce::String& text, bool synced);

} // namespace Kivo
