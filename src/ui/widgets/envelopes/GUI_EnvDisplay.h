/// The envelope readout of the modifier cards beside the librarian: up to 32 simple envelopes (one
/// per layer, or two per layer in two rows for the filter card) laid over one time axis with
/// second labels, and a mark where each heard voice stands in its envelope. The owner feeds the
/// envelopes on refresh and the voices from its timer. For the message thread.
#pragma once

#include "dsp/modulators/DAHDSR.h"
#include "ui/widgets/labels/GUI_Filler.h"

#include <array>
#include <vector>

namespace Kivo {

class GUI_EnvDisplay : public GUI_Filler {
public:
    /// Whose envelopes record L (and, for the filter card, 16 + L) holds.
    enum Kind { ampCard, filterCard };

    static constexpr int numRecords = 32;
    static constexpr int numLayers = 16;

    /// Times are in units of 15 s (1.0 = 15 s); sustain is a level 0..1.
    struct Segment {
        bool enabled = false;
        float attack = 0.0f, decay = 0.0f, sustain = 0.0f, release = 0.0f;
        bool operator==(const Segment&) const = default;
    };

    /// A heard voice in the envelope of one record.
    struct Voice {
        int record = 0;
        DahdsrStage stage = DahdsrStage::idle;
        float progress = 0.0f;
        float left = 0.0f, right = 0.0f; ///< its output gains
        bool operator==(const Voice&) const = default;
    };

    GUI_EnvDisplay(Kind kind, int colourId1, int colourId2, Corner cornerStyle, float margin);

    /// Repaints only when the record changed; an index outside 0..31 is ignored.
    void setSegment(int index, bool enabled, float attack, float decay, float sustain,
                    float release);
    /// Shows `longest` (in units of 15 s) plus a quarter second, within 1/60 and 3.
    void setTimeScale(float longest);
    void setTwoRows(bool twoRows);
    /// Fades each row by an eighth for each of up to four envelopes drawn in it.
    void setRowDimming(int first, int second);
    /// The voices to mark; an empty list clears them. Repaints only when they changed.
    void setVoices(std::vector<Voice> voices);

    const Segment& getSegment(int index) const { return segments[size_t(index)]; }
    float getTimeScale() const { return timeScale; }
    float getRowHeight() const { return rowHeight; }
    float getRowAlpha(int row) const { return row == 0 ? rowAlpha1 : rowAlpha2; }
    Kind getKind() const { return kind; }

    /// The plot: X0, Y0, W and the plot height P (without the label band).
    struct Plot {
        float x = 0, y = 0, width = 0, height = 0, labelBand = 0;
    };
    Plot getPlot() const;
    /// The x of a time (in units of 15 s) on the axis.
    float xOf(const Plot& plot, float time) const { return plot.x + time * plot.width / timeScale; }
    /// How far (in units of 15 s) a voice of that stage stands in the record's envelope.
    static float elapsedOf(const Segment& segment, DahdsrStage stage, float progress);
    /// The label at a time in seconds, for a grid step and a whole span in seconds.
    static juce::String labelOf(float seconds, float stepSeconds, float spanSeconds);

    void paint(juce::Graphics& g) override;

    static constexpr float minTimeScale = 1.0f / 60.0f, maxTimeScale = 3.0f;
    static constexpr float twoRowHeight = 0.48f;

private:
    juce::Path makeCurve(const Plot& plot, const Segment& segment, float top) const;
    bool shows(const Voice& voice) const;

    const Kind kind;
    const int colourId1, colourId2;
    const float margin;
    std::array<Segment, numRecords> segments{};
    std::vector<Voice> voices;
    float timeScale = 1.0f;
    float rowHeight = 1.0f;
    float rowAlpha1 = 1.0f, rowAlpha2 = 1.0f;
};

} // namespace Kivo
