/// Plug-in instances that exist only to render a preset off-line, and what the preview renderer
/// wants to know about them. For the renderer's thread.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

struct OS_PRESET;
class LumarAudioProcessor;

namespace Kivo {

/// A headless instance with the program or bank file loaded and the random sequence at a fixed
/// start. Null when the file does not load.
std::unique_ptr<LumarAudioProcessor> createPreviewProcessor(const juce::File& file);

/// The same with all chance taken out of the preset, so that it renders alike every time.
std::unique_ptr<LumarAudioProcessor> createDeterministicPreviewProcessor(const juce::File& file);

/// Where the preset belongs and what it was first called. Empty for any other kind of processor.
std::pair<juce::String, juce::String> getPreviewNames(const juce::AudioProcessor& processor);

/// The format version of the preset, a comma, and the version of the product.
juce::String getPreviewVersions(const juce::AudioProcessor& processor);

} // namespace Kivo
