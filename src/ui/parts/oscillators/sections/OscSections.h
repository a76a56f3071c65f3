/// The sections of an oscillator item (`GUI_OscItem`), each bound to one slot for its life. Each
/// lists its controls in one table in its own file; the layouts place them. For the message
/// thread.
#pragma once

#include "ui/parts/oscillators/GUI_OscItem.h"
#include "ui/parts/oscillators/sections/OscSection.h"
#include "ui/parts/oscillators/zones/GUI_KeyZoneNumberSlider.h"
#include "ui/parts/oscillators/zones/GUI_KeyZoneVis.h"
#include "ui/parts/oscillators/zones/GUI_VelZoneVis.h"
#include "ui/widgets/buttons/GUI_MuteSolo.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/buttons/GUI_iOSToggle.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/labels/GUI_AccentBar.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/selectors/GUI_RadioSelector.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <optional>
#include <utility>

/// "OSC": the type, mute and solo, level, pan, pitch and the shaper.
class GUI_OscItem::GUI_OSC : public OscSection {
public:
    GUI_OSC(int slot, EditorContext& editor);

    void skinChanged() override;

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_AccentBar accent;
    Kivo::GUI_Card bk1{Kivo::Colour::textbox, 3.0f, 1.0f}, bk2{Kivo::Colour::textbox, 3.0f, 1.0f};
    Kivo::GUI_DropdownMenu mode{{}};
    Kivo::GUI_MuteSolo solo{Kivo::GUI_MuteSolo::solo}, mute{Kivo::GUI_MuteSolo::mute};
    Kivo::GUI_Dial vol, pan, trs, det, ktrk, rnd, del, drv, asym, fold;
};

/// "Mod": pulse width and hard sync of the built-in waveforms that have them.
class GUI_OscItem::GUI_Mod : public OscSection {
public:
    GUI_Mod(int slot, EditorContext& editor);

    void refreshControls() override;
    void updatePwmEnabled();
    void updateSyncEnabled();

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_Dial pwm, sync;
};

/// "Unison": stacked copies, detuned and spread.
class GUI_OscItem::GUI_Unison : public OscSection {
public:
    GUI_Unison(int slot, EditorContext& editor);

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_RadioSelector mode{"Mode", {"Uniform", "Random"}, true, 0.0};
    Kivo::GUI_NumberSlider voices{"Vcs"};
    Kivo::GUI_Dial detune, width;
};

/// "Ranges": the keys and velocities at which the oscillator sounds, with their fades.
class GUI_OscItem::GUI_Ranges : public OscSection {
public:
    GUI_Ranges(int slot, EditorContext& editor);

    void refreshControls() override;
    /// Keeps each limit's choices within the other limit.
    void applyConstraints();
    /// True when the key menus were renamed for a changed middle-C preference.
    bool followNoteNames();

    Kivo::GUI_Card card{Kivo::Colour::display, 3.0f, 1.0f};
    GUI_KeyZoneNumberSlider keyFadeIn{"Kfadein"}, keyFadeOut{"Kfadeout"};
    Kivo::GUI_DropdownMenu keyLow{{}}, keyHigh{{}};
    GUI_KeyZoneNumberSlider velFadeIn{"Vfadein"}, velLow{"Vlow"}, velHigh{"Vhigh"},
        velFadeOut{"Vfadeout"};
    GUI_KeyZoneVis keyVis;
    GUI_VelZoneVis velVis;

private:
    /// The key limits that the menus' items were last enabled for: a menu looks each item up
    /// by walking its list, so the 256 look-ups are made only when a limit has moved.
    std::optional<std::pair<int, int>> enabledKeyLimits;
};

/// "Shift": which neighbouring sample of the key map a note borrows.
class GUI_OscItem::GUI_Shift : public OscSection {
public:
    GUI_Shift(int slot, EditorContext& editor);

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_RadioSelector variation{"Variation", {"Offset", "Random", "Round robin"}, true, 0.0};
    Kivo::GUI_NumberSlider value{"Val"};
};

/// "Phase": where in the waveform or sample a note starts.
class GUI_OscItem::GUI_Phase : public OscSection {
public:
    GUI_Phase(int slot, EditorContext& editor);

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_RadioSelector mode{"Mode", {"Random", "Velocity"}, true, 0.0};
    Kivo::GUI_Card bk{Kivo::Colour::textbox, 3.0f, 1.0f};
    Kivo::GUI_Dial min, max;
};

/// "1Up": a second copy an octave higher, at its own level.
class GUI_OscItem::GUI_1UP : public OscSection {
public:
    GUI_1UP(int slot, EditorContext& editor);

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_Dial vol;
};

/// "Pitch": the tempo of the material, which follows the host's.
class GUI_OscItem::GUI_TPitch : public OscSection {
public:
    GUI_TPitch(int slot, EditorContext& editor);

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_NumberSlider bpm{"BPM"};
};

/// "Timestretch": the time-stretching player's mode and options.
class GUI_OscItem::GUI_Timestretch : public OscSection {
public:
    GUI_Timestretch(int slot, EditorContext& editor);

    void refreshControls() override;

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_NumberSlider bpm{"BPM"};
    Kivo::GUI_RadioSelector mode{"Mode", {"Solo", "Efficient", "Pro"}, true, 3.0};
    Kivo::GUI_Dial factor;
    Kivo::GUI_DropdownMenu order{{}};
    Kivo::GUI_iOSToggle oneOctave{"1 Oct", false, 8.0f};
};

/// "Wavetable Phase": how the wavetable is scanned and warped.
class GUI_OscItem::GUI_WavetablePhase : public OscSection {
public:
    GUI_WavetablePhase(int slot, EditorContext& editor);

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_Dial pos, bend, formant, remix, mirror, sync;
};

/// "Polygonal": the polygon waveform's phase, teeth and rotation.
class GUI_OscItem::GUI_Polygonal : public OscSection {
public:
    GUI_Polygonal(int slot, EditorContext& editor);

    void updateEnabled();

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_Dial phase, teeth, rotation;
};

/// "Cloud": the cloud generator's grains.
class GUI_OscItem::GUI_Cloud : public OscSection {
public:
    GUI_Cloud(int slot, EditorContext& editor);

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_Toggle sync{"Sync", Kivo::FontStyle::fxText};
    Kivo::GUI_Dial autoSpeed, density, pitchVariation, octaveChance, balanceVariation,
        volumeVariation, positionVariation, reverseChance, grainLength, grainShape;
};

/// "Retro": the retro generator's bits and rate.
class GUI_OscItem::GUI_Retro : public OscSection {
public:
    GUI_Retro(int slot, EditorContext& editor);

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_Dial bits, rate;
    Kivo::GUI_iOSToggle single{"Single", false, 8.0f}, mono{"Mono", false, 8.0f};
};

/// "Grain": the grain generator's travel.
class GUI_OscItem::GUI_Grain : public OscSection {
public:
    GUI_Grain(int slot, EditorContext& editor);

    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_Toggle sync{"Sync", Kivo::FontStyle::fxText};
    Kivo::GUI_Dial autoSpeed;
};
