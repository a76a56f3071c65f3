/// The constant description of one host parameter. Read from any thread.
#pragma once

#include <cstdint>

namespace Kivo {

/// Controller numbers. Channel pressure and pitch bend follow the 128 real ones, so that all
/// three kinds of message can drive a parameter through one map.
namespace Controller {
inline constexpr int modWheel = 1;
inline constexpr int volume = 7;
inline constexpr int balance = 8;
inline constexpr int pan = 10;
inline constexpr int expression = 11;
inline constexpr int sustain = 64;
inline constexpr int allSoundOff = 120;
inline constexpr int resetAll = 121;
inline constexpr int allNotesOff = 123;
inline constexpr int channelPressure = 128;
inline constexpr int pitchBend = 129;
inline constexpr int none = 130;

constexpr bool isPedalDown(int value) {
    return value >= 64;
}

/// All sound off, all notes off, and the mode messages, which imply all notes off.
constexpr bool stopsAllNotes(int controller) {
    return controller == allSoundOff || (controller >= allNotesOff && controller < channelPressure);
}
} // namespace Controller

/// How a parameter's value is shown to the host.
enum class ParameterDisplay { integer, trueFalse, yesNo, enabledBypass, hidden, percent, fraction };

struct MoraParameterInfo {
    const char* name = "";
    int controller = Controller::none; ///< drives the parameter until the user maps another
    int min = 0;
    int max = 127;
    float defaultValue = 0.0f; ///< normalised
    ParameterDisplay display = ParameterDisplay::integer;
};

} // namespace Kivo
