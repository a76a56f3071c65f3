// The playing half of the gallery's live sheet: the keyboard and wheels that play the engine, and
// the output meter, spectrum and scopes that show what it plays. For the message thread.
#pragma once

#include "gallery/sheets/LivePlayback.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"
#include "ui/widgets/keyboard/Wheels.h"
#include "ui/widgets/meters/GUI_LEDMeter.h"
#include "ui/widgets/scopes/GUI_Spectrum.h"
#include "ui/widgets/scopes/GUI_TriggeredScope.h"
#include "ui/widgets/scopes/GUI_VectorScope.h"

namespace Kivo::gallery {

class LivePerformance : public juce::Component, private juce::Timer {
public:
    /// The wheels are bound to the preset's wheel fields through the context's binder, as the
    /// editor binds them; the keyboard plays the processor's keyboard state.
    LivePerformance(LumarAudioProcessor& processor, LivePlayback& playback, WidgetContext& context);
    ~LivePerformance() override;

    void resized() override;

private:
    void timerCallback() override;

    LivePlayback& playback;
    PitchBend pitch;
    ModWheel modulation;
    /// The engine reads the wheels as it plays: an edit commits nothing.
    BindingSet bindings;
    MidiKeyboard keyboard;
    GUI_LEDMeter meter;
    GUI_Spectrum spectrum;
    GUI_TriggeredScope scope;
    GUI_VectorScope vectors;
};

} // namespace Kivo::gallery
