#include "gallery/sheets/LivePerformance.h"

#include "ui/graphics/Drawing.h"

namespace Kivo::gallery {
namespace {

constexpr int displayHz = 30;
constexpr int lowestKey = 36, highestKey = 96;
constexpr int wheelWidth = 22, gap = 8, meterWidth = 80, meterHeight = 24; // pixels
constexpr float displayCorner = 4.0f;

void colour(GUI_AudioVisualization& display) {
    display.setColour(GUI_AudioVisualization::backgroundColourId, juce::Colour(0xFF101317));
    display.setColour(GUI_AudioVisualization::drawColour1Id, juce::Colour(0xFF7594FF));
    display.setColour(GUI_AudioVisualization::drawColour2Id, juce::Colour(0xFFACBDD5));
    display.setDisplayRange(CornerMask::all, displayCorner);
}

} // namespace

LivePerformance::LivePerformance(LumarAudioProcessor& processor, LivePlayback& played,
                                 WidgetContext& context)
    : playback(played), bindings(context, BindingSet::Commit::own),
      keyboard(processor.keyboardState, juce::KeyboardComponentBase::horizontalKeyboard) {
    keyboard.setAvailableRange(lowestKey, highestKey);
    auto& image = processor.getEngine().image();
    bindings.bind(pitch, image.pitchWheel);
    bindings.bind(modulation, image.modWheel);
    spectrum.setDisplayMode(1);
    for (auto* display :
         std::initializer_list<GUI_AudioVisualization*>{&spectrum, &scope, &vectors})
        colour(*display);
    for (auto* child : std::initializer_list<juce::Component*>{&pitch, &modulation, &keyboard,
                                                               &meter, &spectrum, &scope, &vectors})
        addAndMakeVisible(child);
    startTimerHz(displayHz);
}

LivePerformance::~LivePerformance() {
    stopTimer();
}

void LivePerformance::resized() {
    auto area = getLocalBounds();
    auto playing = area.removeFromLeft(area.getWidth() * 3 / 5);
    pitch.setBounds(playing.removeFromLeft(wheelWidth));
    playing.removeFromLeft(gap);
    modulation.setBounds(playing.removeFromLeft(wheelWidth));
    playing.removeFromLeft(gap);
    keyboard.setBounds(playing);
    // Whole keys from end to end, rather than a last key cut off at the right.
    int whiteKeys = 0;
    for (int note = lowestKey; note <= highestKey; ++note)
        whiteKeys += juce::MidiMessage::isMidiNoteBlack(note) ? 0 : 1;
    keyboard.setKeyWidth(float(playing.getWidth()) / float(whiteKeys));

    area.removeFromLeft(2 * gap);
    auto top = area.removeFromTop(area.getHeight() / 2 - gap / 2);
    meter.setBounds(top.removeFromRight(meterWidth).withSizeKeepingCentre(meterWidth, meterHeight));
    top.removeFromRight(gap);
    spectrum.setBounds(top);
    area.removeFromTop(gap);
    vectors.setBounds(area.removeFromRight(area.getHeight()));
    area.removeFromRight(gap);
    scope.setBounds(area);
}

void LivePerformance::timerCallback() {
    spectrum.update(playback.spectrum);
    scope.update(playback.trace);
    vectors.update(playback.stereo);
    const auto [left, right] = playback.takePeaks();
    meter.setLevels(left, right);
}

} // namespace Kivo::gallery
