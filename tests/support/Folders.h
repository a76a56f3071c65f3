/// Where tests find committed fixtures and built products.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo::test {

/// A committed file, by its path below tests/.
juce::File fixture(const juce::String& path);

/// A built file, by its path below the products folder.
juce::File product(const juce::String& path);

/// Copies the built example library into the default library of the test's home and its records
/// into the product's data folder, as an install does, unless they are there already. False when
/// they cannot be copied.
bool installExampleLibrary();

} // namespace Kivo::test
