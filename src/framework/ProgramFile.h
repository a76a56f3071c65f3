/// The .fxp and .fxb containers that carry a state chunk on disk. Any thread but the audio thread.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"
#include "framework/parameters/MoraPluginInfo.h"

#include <juce_core/juce_core.h>

namespace Kivo {

struct ProgramFile {
    static constexpr size_t maxChunkSize = 16 << 20;

    bool isPreset = true; ///< one preset rather than the whole bank
    Bytes chunk;
};

/// The header and the chunk, as they lie on disk.
Bytes encodeProgramFile(const ProgramFile& program, const MoraPluginInfo& plugin);

/// Fails, saying why, when the data is cut short, empty, oversized or made for another plug-in.
Result<ProgramFile> decodeProgramFile(ByteSpan bytes, const MoraPluginInfo& plugin);
/// Also fails when the file cannot be found or opened; the text then names the file.
Result<ProgramFile> readProgramFile(const juce::File& file, const MoraPluginInfo& plugin);

/// Creates missing folders. Fails on an empty chunk; a failure leaves an existing file as it was.
Result<> writeProgramFile(const juce::File& file, const ProgramFile& program,
                          const MoraPluginInfo& plugin);

} // namespace Kivo
