/// A rounded card behind a group of controls, which can carry its own captions and be split into
/// pieces by one-pixel gaps that a layout document gives. For the message thread.
#pragma once

#include "ui/graphics/Drawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace Kivo {

class GUI_Label;

class GUI_Card : public juce::Component {
public:
    GUI_Card(int colourId, float cornerSize, float alpha);
    GUI_Card(const juce::String& name, int colourId, float cornerSize, float alpha);
    ~GUI_Card() override;

    /// Opaque only when square and solid.
    void setRoundedCorners(int mask);

    /// A caption in the card, which a layout document knows as the text followed by "L".
    GUI_Label& addLabel(const juce::String& text);

    void paint(juce::Graphics& g) override;

    /// The rectangles that the card fills, left to right, with their rounded corners.
    struct Piece {
        juce::Rectangle<float> area;
        int cornerMask;
    };
    std::vector<Piece> getPieces() const;

    int colourId;
    float cornerSize;
    float alpha; ///< replaces the colour's own

    /// The component property that holds the gaps: x positions, comma-separated, left to right.
    static inline const juce::Identifier gapsProperty{"gaps"};

private:
    int cornerMask = CornerMask::all;
    std::vector<std::unique_ptr<GUI_Label>> labels;
};

} // namespace Kivo
