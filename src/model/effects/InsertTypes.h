/// The effect types that an insert slot can play, and their names. Constant data, for any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ranges>

namespace Kivo {

/// The numbers are stored in presets.
enum class InsertType : int8_t {
    chorus,
    flanger,
    phaser,
    ensemble,
    degrader,
    distortion,
    analogPhaser,
    stereoWidener,
    ringMod,
    gate,
    compressor,
    talkbox,
    limiter,
    overdrive,
    noise,
    razor,
    magnetic,
    wideMono,
    fuzzer,
    tube,
    wahWah,
    rotary,
    analogChorus,
    analogEnsemble1,
    analogEnsemble2,
    analogFlanger,
    analogPhaser2,
    analogCompressor,
    tool,
    puncher,
    analyzer,
};

inline constexpr int numInsertTypes = 31;

struct InsertTypeInfo {
    InsertType type;
    const char* id;          ///< names the editor page and its layout document
    const char* name;        ///< shown to the user, in title case
    const char* paramPrefix; ///< opens the names of the type's parameters
    const char* tag;         ///< opens the file names of the type's effect presets
};

inline constexpr std::array<InsertTypeInfo, numInsertTypes> insertTypes{{
    {InsertType::chorus, "chorus", "chorus", "ch", "CH "},
    {InsertType::flanger, "flanger", "flanger", "fl", "FL "},
    {InsertType::phaser, "phaser", "phaser", "ph", "PH "},
    {InsertType::ensemble, "ensemble", "ensemble", "en", "EN "},
    {InsertType::degrader, "degrader", "degrader", "deg", "DG "},
    {InsertType::distortion, "distortion", "distortion", "dis", "DS "},
    {InsertType::analogPhaser, "aphaser", "analog phaser", "ap", "AP "},
    {InsertType::stereoWidener, "stereo", "stereo widener", "st", "ST "},
    {InsertType::ringMod, "ringmod", "ringmod", "rm", "RM "},
    {InsertType::gate, "gate", "gate", "gt", "GA "},
    {InsertType::compressor, "compressor", "compressor", "cmp", "CO "},
    {InsertType::talkbox, "talkbox", "talkbox", "tb", "TB "},
    {InsertType::limiter, "limiter", "limiter", "lim", "LM "},
    {InsertType::overdrive, "overdrive", "overdrive", "ovr", "OD "},
    {InsertType::noise, "noise", "noise", "noi", "NS "},
    {InsertType::razor, "razor", "razor", "rzr", "RZ "},
    {InsertType::magnetic, "magnetic", "magnetic", "mag", "MA "},
    {InsertType::wideMono, "widemono", "wide mono", "mon", "WM "},
    {InsertType::fuzzer, "fuzzer", "fuzzer", "fzz", "FZ "},
    {InsertType::tube, "tube", "tube", "tub", "TU "},
    {InsertType::wahWah, "wahwah", "wah wah", "wah", "WW "},
    {InsertType::rotary, "rotary", "rotary", "rot", "RT "},
    {InsertType::analogChorus, "achorus", "analog chorus", "ach", "ACH "},
    {InsertType::analogEnsemble1, "aensemble1", "analog ensemble 1", "ae1", "AE1 "},
    {InsertType::analogEnsemble2, "aensemble2", "analog ensemble 2", "ae2", "AE2 "},
    {InsertType::analogFlanger, "aflanger", "analog flanger", "afl", "AFL "},
    {InsertType::analogPhaser2, "aphaser2", "analog phaser 2", "ap2", "AP2 "},
    {InsertType::analogCompressor, "acompressor", "analog compressor", "aco", "ACO "},
    {InsertType::tool, "tool", "tool", "tol", "TOL "},
    {InsertType::puncher, "puncher", "puncher", "pun", "PUN "},
    {InsertType::analyzer, "analyzer", "analyzer", "ana", "ANA "},
}};

/// Every type has its row, at its own number, up to the last type.
constexpr bool rowsFollowTheTypes() {
    for (size_t i = 0; i < insertTypes.size(); ++i)
        if (insertTypes[i].type != InsertType(i) || insertTypes[i].id == nullptr)
            return false;
    return true;
}
static_assert(rowsFollowTheTypes(), "insertTypes holds one row per InsertType, in its order");
static_assert(numInsertTypes == int(InsertType::analyzer) + 1,
              "numInsertTypes counts up to the last InsertType");

/// A type read from a preset can be any byte; check it before it indexes anything.
constexpr bool isValid(InsertType type) {
    return int(type) >= 0 && int(type) < numInsertTypes;
}

/// The row of a valid type.
constexpr const InsertTypeInfo& infoOf(InsertType type) {
    return insertTypes[size_t(type)];
}

} // namespace Kivo

namespace OSHelpers::FX {

constexpr int getNumInsertTypes() {
    return Kivo::numInsertTypes;
}

constexpr auto getAllInsertTypes() {
    std::array<Kivo::InsertType, Kivo::numInsertTypes> types{};
    for (size_t i = 0; i < types.size(); ++i)
        types[i] = Kivo::insertTypes[i].type;
    return types;
}

/// The name, parameter prefix and preset tag of a type; empty for a byte that names no type.
constexpr const char* getFXName(Kivo::InsertType type) {
    return isValid(type) ? infoOf(type).name : "";
}
constexpr const char* getFXParamPrefix(Kivo::InsertType type) {
    return isValid(type) ? infoOf(type).paramPrefix : "";
}
constexpr const char* getFXFlags(Kivo::InsertType type) {
    return isValid(type) ? infoOf(type).tag : "";
}

} // namespace OSHelpers::FX
