/// The .fxp and .fxb containers that carry a state chunk on disk. Any thread but the audio thread.
#pragma once

#include "base/codec/Bytes.h"
#include "framework/MoraPluginInfo.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace Kivo {

struct ProgramFile {
    static constexpr size_t maxChunkSize = 16 << 20;

    bool isPreset = true; ///< one preset rather than the whole bank
    Bytes chunk;
};

/// The header and the chunk, as they lie on disk.
Bytes encodeProgramFile(const ProgramFile& program, const MoraPluginInfo& plugin);

/// Nothing when the data is cut short, empty, oversized or made for another plug-in.
std::optional<ProgramFile> decodeProgramFile(ByteSpan bytes, const MoraPluginInfo& plugin);
std::optional<ProgramFile> readProgramFile(const juce::File& file, const MoraPluginInfo& plugin);

/// Creates missing folders. Fails on an empty chunk; a failure leaves an existing file as it was.
bool writeProgramFile(const juce::File& file, const ProgramFile& program,
                      const MoraPluginInfo& plugin);

} // namespace Kivo
