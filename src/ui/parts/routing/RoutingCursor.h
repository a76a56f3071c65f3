/// The pointer shapes of the routing canvas and the inspector beside it. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// A cursor drawn from one of the embedded cursor icons, made once per process.
juce::MouseCursor routingCursor(const char* iconFile);
