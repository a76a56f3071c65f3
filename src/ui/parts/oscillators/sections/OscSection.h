/// What every section of an oscillator item shares: the slot's records in the image, its
/// modulation destinations and the switch in its header. For the message thread.
#pragma once

#include "modulation/Destinations.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"

struct OSC_PRESET;
struct OSC_NAME_PRESET;
struct CLOUD_PRESET;
struct RETRO_PRESET;
struct GRAIN_PRESET;
class EditorContext;

class OscSection : public Kivo::GUI_ComponentGroup {
public:
    /// Drawn on a card of its own (style 1) or on the card that it lists (style 2).
    enum Style : int { ownCard = 1, listedCard = 2 };

    OscSection(EditorContext& editor, int slot, Style style, const juce::String& caption,
               bool headerSwitch);
    ~OscSection() override;

    int getSlot() const { return slot; }

protected:
    OSC_PRESET& record() const;
    OSC_NAME_PRESET& name() const;
    CLOUD_PRESET& cloudRecord() const;
    RETRO_PRESET& retroRecord() const;
    GRAIN_PRESET& grainRecord() const;
    /// The row that binds the header's switch, which greys the section's controls while off.
    Control headerSwitch(uint8_t& field);
    /// Whether the slot plays exactly this built-in waveform.
    bool playsWaveform(std::initializer_list<const char*> waveforms) const;

    EditorContext& editor;
    const int slot;
};

/// The texts of the controls whose numbers mean something else than they read.
namespace OscTexts {
/// "2" to "5" for the stored 0..3.
juce::String voicesText(double value);
double voicesFromText(const juce::String& text);
/// Hundredths as a number with one decimal: 100 reads "1.0".
juce::String speedText(double value);
double speedFromText(const juce::String& text);
/// The exact whole percentage of 0..127, so that 127 reads "100%".
juce::String chanceText(double value);
double chanceFromText(const juce::String& text);
} // namespace OscTexts
