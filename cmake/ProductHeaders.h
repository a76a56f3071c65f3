// The third-party headers that are precompiled for the upper rooms and the programs.
#pragma once

#include "CoreHeaders.h"

#include <juce_audio_utils/juce_audio_utils.h>
