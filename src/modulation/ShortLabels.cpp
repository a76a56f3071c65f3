/*
 * Looks up a parameter's full name in a constant table and returns its short caption, or the name
 * itself if the table has no such entry. The lookup is a binary search, so it depends on the table
 * being sorted by name, which is checked at compile time. The comparison is by bytes and exact
 * case, which is why spellings such as "DryWet" and "Drywet" each have an entry.
 */
#include "modulation/ShortLabels.h"

#include <algorithm>
#include <string_view>

namespace Kivo {
namespace {

// Entries go in byte order: a hyphen comes before digits, digits before capitals, capitals before
// small letters. So "Cr-Rate" stands before "Crackle" and "Delay4" before "Delayon1". Captions
// need not be unique: "Depth" and "D-Depth" both give "Dpt", so a caption cannot be turned back
// into a name.
struct ShortLabel {
    std::string_view name;
    // A plain pointer, from which juce::String can be built directly; it expects such text to be
    // ASCII.
    const char* caption;
};

// clang-format off
constexpr ShortLabel shortLabels[] = {
    {"Acceleration", "Acc"}, {"Amount1", "Amt1"}, {"Amount2", "Amt2"}, {"Amount3", "Amt3"},
    {"Amount4", "Amt4"}, {"AmountFast", "A-fst"}, {"AmountSlow", "A-slw"}, {"Attack", "Atk"},
    {"Attenuator", "Att"}, {"Autospeed", "Spd"}, {"Balancevariation", "Bal"},
    {"Brightness", "Bright"}, {"Close", "Cls"}, {"Contour", "Cont"}, {"Cr-Rate", "Ckrt"},
    {"Crackle", "Crkl"}, {"Crossover", "Xovr"}, {"Cutoff", "Cut"}, {"D-Depth", "Dpt"},
    {"D-Smooth", "Smth"}, {"Damping", "Dmp"}, {"Decay", "Dcy"}, {"Degrade", "Deg"},
    {"Delay", "Dly"}, {"Delay1", "Dly1"}, {"Delay2", "Dly2"}, {"Delay3", "Dly3"},
    {"Delay4", "Dly4"}, {"Delayon1", "D-on1"}, {"Delayon2", "D-on2"}, {"Delayon3", "D-on3"},
    {"Delayon4", "D-on4"}, {"Density", "Dns"}, {"Depth", "Dpt"}, {"Depth1", "Dpt1"},
    {"Depth2", "Dpt2"}, {"Depth3", "Dpt3"}, {"DepthFast", "D-fst"}, {"DepthSlow", "D-slw"},
    {"Detune", "Det"}, {"Dist", "Dst"}, {"Drive", "Drv"}, {"Drops", "Drps"}, {"DryWet", "Mix"},
    {"Drywet", "Mix"}, {"Early-Late", "E/L"}, {"Env-Scale", "Env"}, {"Envelope", "Env"},
    {"F-Depth", "Dpt"}, {"Fader", "Fdr"}, {"Feedback", "Fbk"}, {"Filter", "Fltr"}, {"Floor", "Flr"},
    {"Flutter", "Fltr"}, {"Follow", "Fllw"}, {"Formant", "Frmt"}, {"Freq", "Frq"},
    {"Freqoffset", "Off"}, {"Freqratio", "Ratio"}, {"Gain1", "Gn1"}, {"Gain2", "Gn2"},
    {"Gain3", "Gn3"}, {"Gain4", "Gn4"}, {"Gain5", "Gn5"}, {"Gainin", "iGn"}, {"Gainout", "oGnt"},
    {"Grainlength", "G len"}, {"Grainshape", "G shp"}, {"Granular", "Gran"}, {"HPFilter", "Hpf"},
    {"High-Boost", "hBst"}, {"High-Cut", "Hct"}, {"High-Damp", "Hdmp"}, {"High-Gain", "Hgn"},
    {"High-Range", "Hrng"}, {"High-Ratio", "Hrt"}, {"High-Split", "Hspl"},
    {"High-Threshold", "Hth"}, {"Hold", "Hld"}, {"Hpfreq", "Hp"}, {"In-Gain", "iGn"},
    {"In-Width", "iWdt"}, {"Inbal", "iBal"}, {"Invert", "INV"}, {"Keytrack", "Ktrk"},
    {"Length", "Len"}, {"LfoFast", "L-fst"}, {"LfoLRPhase", "Phse"}, {"LfoRate", "Lfo"},
    {"LfoShape", "Shp"}, {"LfoSlow", "L-slw"}, {"Lforate", "Lfo"}, {"Lifetime", "Time"},
    {"Lohimix", "LoHi"}, {"Low-Cut", "Lct"}, {"Low-Gain", "Lgn"}, {"Low-Range", "Lrng"},
    {"Low-Ratio", "Lrt"}, {"Low-Split", "Lspl"}, {"Low-Threshold", "Lth"}, {"Lower-Freq", "Lwr"},
    {"LowerFrequency", "Lowr"}, {"Makeup", "Mkup"}, {"Maxfreq", "High"}, {"Mid-Boost", "mBst"},
    {"Mid-Gain", "Mgn"}, {"Mid-Ratio", "Mrt"}, {"Mid-Threshold", "Mth"}, {"Minfreq", "Low"},
    {"Mirror", "Mirr"}, {"ModFreqMod", "Fmod"}, {"Modsense", "Mod"}, {"Modulation", "Mod"},
    {"Motion", "Motn"}, {"Noise", "Noiz"}, {"Octvarchance", "Oct"}, {"Offset", "Off"},
    {"Open", "Opn"}, {"Out-Gain", "oGn"}, {"Out-Width", "oWdt"}, {"Panning", "Pan"},
    {"Phase", "Phse"}, {"Pitch", "Ptch"}, {"Pitchvariation", "Ptcvar"}, {"Posvariation", "Pos"},
    {"Pre-Delay", "Pre"}, {"Pre-Filter", "Pre"}, {"PreDelay", "P-dly"}, {"Random", "Rnd"},
    {"Release", "Rel"}, {"Remix", "Rmx"}, {"ResoHorn", "Horn"}, {"Resonance", "Res"},
    {"ResonanceQ", "Q"}, {"Revvarchance", "Rev"}, {"Rotation", "Rot"}, {"Selfosc", "Self"},
    {"Sensitivity", "Sens"}, {"Shift", "Shft"}, {"Shuffle", "Shfl"}, {"Smooth", "Smth"},
    {"Space", "Spc"}, {"Speed", "Spd"}, {"Speedfast", "S-fst"}, {"Speedslow", "S-slw"},
    {"Spike", "Spk"}, {"Spread", "Sprd"}, {"Stages", "Stgs"}, {"Steepness", "Steep"},
    {"StereoWidth", "Wdt"}, {"Sustain", "Sus"}, {"SyncSpeed", "Spd"}, {"Threshold", "Thld"},
    {"Timbre", "Tmbr"}, {"Tracking", "Trk"}, {"Transpose", "Trs"}, {"Upper-Freq", "Uppr"},
    {"UpperFrequency", "Uppr"}, {"Variation", "Var"}, {"Velocity", "Vel"}, {"Veltrack", "Vtrk"},
    {"Voices", "Vcs"}, {"Volume", "Vol"}, {"Volvariation", "Vol"}, {"Vowel1", "Vw1"},
    {"Vowel2", "Vw2"}, {"Vowel3", "Vw3"}, {"Vowel4", "Vw4"}, {"Vowel5", "Vw5"}, {"W-Depth", "Dpt"},
    {"WetLevel", "Lvl"}, {"Width", "Wdt"},
};
// clang-format on
static_assert(std::ranges::is_sorted(shortLabels, {}, &ShortLabel::name));

} // namespace

juce::String getShortParameterLabel(const juce::String& name) {
    // A view of the string's own bytes, valid because `name` outlives the search.
    const std::string_view key = name.toRawUTF8();
    // Gives the first entry that is not less than the key, which need not be equal to it. "Tempo"
    // lands on "Threshold", and "Zoom" runs past the last entry.
    const auto* found = std::ranges::lower_bound(shortLabels, key, {}, &ShortLabel::name);
    // The end has to be ruled out before the entry is read. Then "Tempo" differs from "Threshold"
    // and is returned unchanged.
    return found != std::end(shortLabels) && found->name == key ? found->caption : name;
}

} // namespace Kivo
