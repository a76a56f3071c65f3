#pragma once
/// Every limit of the engine in one place: the counts that shape the preset image, and the sizes of
/// the engine's voices, blocks, queues and history. Any thread.
///
/// The counts of the image are stored, so they never change; the others are sized for the worst
/// that a host or an editor sends.

#include <cstddef>

namespace Kivo {

// The preset image ----------------------------------------------------------------------------

inline constexpr int numOscillators = 64;
inline constexpr int numLayers = 16;
inline constexpr int mainFxGroup = 16;    ///< the group that all others feed
inline constexpr int numFxGroups = 17;    ///< the main group included
inline constexpr int numInsertSlots = 5;  ///< of each effect group
inline constexpr int maxChainLength = 32; ///< units in the chain of one effect group

// Playing ---------------------------------------------------------------------------------------

/// Voices that sound at once. Every module keeps one more state, for what runs once per layer.
inline constexpr int maxVoices = 128;
/// No module and no unit of an effect group is handed more frames than this in one call, so work
/// buffers are plain arrays on the stack.
inline constexpr int maxSubBlock = 64;
inline constexpr int numMidiChannels = 16;

// Queues and history ------------------------------------------------------------------------------

/// Channel messages of one host block; the rest of a larger block is dropped.
inline constexpr std::size_t maxMidiMessagesPerBlock = 16384;
/// Events that wait for their sub-block.
inline constexpr int eventQueueCapacity = 1024;
/// News for the editor that one writer may queue before the editor takes it.
inline constexpr int editorEventCapacity = 64;
inline constexpr std::size_t maxUndoSteps = 100;

} // namespace Kivo
