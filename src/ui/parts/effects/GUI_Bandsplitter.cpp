/*
 * Draws the band split straight from the preset record, which it holds by reference and watches
 * for changes, so the record must outlive the bar.
 */
#include "ui/parts/effects/GUI_Bandsplitter.h"

#include "model/effects/FxGroupPreset.h"
#include "ui/graphics/Colours.h"

namespace {
/// The three bytes that the bar shows: the switch and the two split points.
constexpr int watchedBytes = 3;
} // namespace

GUI_Bandsplitter::GUI_Bandsplitter(Kivo::WidgetContext& context, const FX_CHAIN_FX_PROP& bandSplit)
    : juce::Component("bandsplitter"), split(bandSplit), bindings(context) {
    setAccessible(false);
    // Watches from the start of the record, so the switch and the two split points must stay its
    // first three bytes; a field moved elsewhere would no longer trigger a repaint.
    bindings.watchRange(&split, watchedBytes, [this] { repaint(); });
}

void GUI_Bandsplitter::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    const float corner = bounds.getHeight() / 2.0f;
    g.setColour(findColour(Kivo::Colour::containerFG, true));
    g.fillRoundedRectangle(bounds, corner);
    if (split.split == 0)
        return;
    // At a width of 254, split points of 32 and 96 give a red band from 64 to 192.
    const float low = float(split.lowSplit) * bounds.getWidth() / splitRange;
    const float high = float(split.highSplit) * bounds.getWidth() / splitRange;
    // Equal or crossed points leave no middle band, and crossed ones would give a negative width.
    if (low >= high)
        return;
    g.setColour(findColour(Kivo::Colour::red, true));
    g.fillRoundedRectangle(bounds.withX(bounds.getX() + low).withWidth(high - low), corner);
}
