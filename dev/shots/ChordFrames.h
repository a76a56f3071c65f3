/// The frames of a view that lumar-shots chord takes, whatever program shows the editor: when
/// they are taken and what each holds. Message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <chrono>
#include <functional>
#include <vector>

class LumarAudioProcessor;

namespace shots {

/// The chord's keys.
inline constexpr int chord[] = {48, 60, 67};

/// How long the editor shows before the chord: past the first frames and long enough for a page
/// to have begun to rest, so that the chord wakes it as a user's note does. The editor rests 2 s
/// after the last thing that stirred it, here the samples of the state that arrive after it shows;
/// both frames at rest come after that.
inline constexpr auto restBeforeChord = std::chrono::milliseconds(6500);
/// The frames at rest, this far apart, the last as the rest ends: what moves between them moves
/// by itself (a free LFO's dot), and nothing else should.
inline constexpr int restFrames = 2;
inline constexpr auto restFrameGap = std::chrono::milliseconds(1000);
static_assert(restFrameGap * (restFrames - 1) < restBeforeChord);
/// When the rest frame `frame` (from 0) is taken, after the editor shows.
constexpr std::chrono::milliseconds restFrameTime(int frame) {
    return restBeforeChord - restFrameGap * (restFrames - 1 - frame);
}
/// When the frames of the chord are taken, after the chord begins: the first is the page's
/// picture, the four together show what moves. They fall between the arpeggio's steps (an eighth
/// at 120 bpm, 250 ms), so that no frame shows a note's first milliseconds in one run and not in
/// the next.
inline constexpr int frameMilliseconds[] = {1100, 1350, 1600, 1850};

/// A frame of the window as the display showed it, and how long after the chord it was read.
struct ChordFrame {
    juce::Image picture;
    std::chrono::milliseconds after{};
};

/// Shows the editor of a program on the processor's state and its view records, lets it rest,
/// plays the chord and gives the frame at rest and then those of `frameMilliseconds`.
using ChordStage = std::function<std::vector<ChordFrame>(LumarAudioProcessor& shown)>;

} // namespace shots
