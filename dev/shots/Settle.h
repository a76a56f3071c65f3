/// How the pictures wait: the display clock that the editor's moving parts run by stands still
/// between waits, and each wait moves it on by exactly its length, so that a spinner, a fade or a
/// puff shows the same phase in every run, whatever the machine's load. Message thread.
#pragma once

namespace shots {

/// Holds the display clock for the run.
void holdClock();
/// Runs the message loop for this long and moves the held clock on by as much.
void settle(int milliseconds = 200);
/// Puts the pointer beside the editor's window and tells every window so, so that nothing left
/// under it from an earlier picture shows the hover.
void parkPointer();

} // namespace shots
