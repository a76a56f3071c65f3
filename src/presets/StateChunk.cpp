/*
 * Turns a sound into one sealed block of bytes and back. Encoding writes the preset's chunks, then
 * those of a bank, then the end marker, and seals them under the current format's tag and key.
 * Decoding resets the image first; for a tagged state it then unwraps the body, validates the
 * chunk sequence and only after that fills any record, so a refused state leaves no half-read
 * sound behind.
 */
#include "presets/StateChunk.h"

#include "base/Logging.h"
#include "base/codec/ChunkList.h"
#include "base/codec/SealedPayload.h"
#include "presets/ResetPreset.h"
#include "presets/StateLists.h"
#include "presets/legacy/Scrambler.h"
#include "presets/legacy/UntaggedState.h"

namespace Kivo {
namespace {

using enum DecodedState::Outcome;

// The smallest preset takes about 2,000 bytes and the largest bank about 1,200,000.
constexpr size_t minPayloadSize = 1'000;
constexpr size_t maxPayloadSize = 2'000'000;

constexpr size_t plainHeaderSize = 272;

/// What follows the header; nothing when the state ends inside it.
Bytes behindHeader(ByteSpan state, size_t headerSize) {
    // `subspan` must not start beyond the end, so a state shorter than the header is cut to an
    // empty body.
    const auto body = state.subspan(std::min(headerSize, state.size()));
    return {body.begin(), body.end()};
}

/// The chunk sequence inside a tagged state; nothing when its wrapping is damaged.
Bytes unwrapChunk(ByteSpan state, const StateFormat& format) {
    switch (format.body) {
    case StateFormat::Body::sealed: {
        // A payload that cannot be unsealed becomes an empty one here and so takes the same way as
        // one that is too small.
        auto payload = unsealPayload(format.key, state, maxPayloadSize).valueOr({});
        if (payload.size() < minPayloadSize)
            payload.clear();
        return payload;
    }
    case StateFormat::Body::scrambled: {
        // Descrambling works in place, and the caller's bytes are read-only, hence the copy.
        Bytes restored(state.begin(), state.end());
        legacy::descrambleLegacyChunk(restored);
        return behindHeader(restored, legacy::scrambledHeaderSize);
    }
    case StateFormat::Body::plain:
        return behindHeader(state, plainHeaderSize);
    }
    return {};
}

void forgetViewsOfPreviousSound(InstanceRecords& records) {
    records.arpSeq.arpEditorStepWidth = {};
    records.arpSeq.arpEditorScroll = {};
    records.arpSeq.seqEditorStepWidth = {};
    records.arpSeq.seqEditorScroll = {};
    records.routing.oscillatorScroll = {};
    records.routing.layerScroll = {};
}

DecodedState refuse(DecodedState::Outcome outcome) {
    Logging::log(outcome == futureFormat ? "Error decoding preset, future preset format"
                                         : "Error decoding preset, corrupted data",
                 LogLevel::error);
    return {.outcome = outcome};
}

} // namespace

Bytes encodeState(StateKind kind, const OS_PRESET& image, const InstanceRecords& records) {
    ByteWriter payload;
    writePresetList(image, payload);
    if (kind == StateKind::bank)
        writeBankList(records, payload);
    payload.writeZeros(MoraChunkList::endMarkerSize);

    return sealPayload(currentStateFormat.tag(kind), currentStateFormat.key,
                       image.properties.name.view(), payload.bytes());
}

DecodedState decodeState(ByteSpan state, StateKind kind, OS_PRESET& image, InstanceRecords& records,
                         const InstanceRecords& defaults) {
    resetPreset(image, false);
    if (kind == StateKind::bank) {
        records = defaults;
        // A bank stores its tuning only when that has a name. Clearing it here makes a missing
        // chunk mean "no tuning" rather than the tuning of `defaults`.
        records.tuning = {};
    } else {
        forgetViewsOfPreviousSound(records);
    }

    // The size is tested before the prefix is looked at, so a state too short for a tag counts as
    // corrupt.
    if (!isStateOfKind(state, kind))
        return refuse(state.size() >= stateTagSize && hasProductPrefix(state) ? futureFormat
                                                                              : corrupt);

    const auto* format = findStateFormat(state, kind);
    if (format == nullptr)
        return {.untagged = true,
                .storedVersion = legacy::readUntaggedLegacyData(state, kind, image, records.sound)};

    const auto payload = unwrapChunk(state, *format);
    if (!MoraChunkList::validate(payload))
        return refuse(corrupt);

    readPresetList(payload, image);
    // The version comes out of the preset's own chunks, so the bank has to be read after them.
    if (kind == StateKind::bank)
        readBankList(payload, records, image.version.value);
    return {.storedVersion = image.version.value};
}

} // namespace Kivo
