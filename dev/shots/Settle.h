/// How the pictures wait: the display clock that the editor's moving parts run by stands still
/// between waits, and each wait moves it on by exactly its length, so that a spinner, a fade or a
/// puff shows the same phase in every run, whatever the machine's load. Message thread.
#pragma once

#include <functional>

class LumarEditor;

namespace juce {
class Component;
}

namespace shots {

/// Holds the display clock for the run.
void holdClock();
/// Runs the message loop for this long and moves the held clock on by as much. The editors that
/// show keep stepping their pages throughout, as while a user works in them, and step once more at
/// the end, so that what a picture shows does not hang on how many frames the display gave, nor on
/// whether a page had begun to rest.
void settle(int milliseconds = 200);
/// Runs the message loop until `done` holds, without moving the clock: a worker's or a server's
/// pace must not change what the pictures after it show. Throws, naming `what`, when it does not
/// come within a bound that only a fault reaches.
void waitFor(const std::function<bool()>& done, const char* what);
/// Puts the pointer beside the editor's window and tells every window so, so that nothing left
/// under it from an earlier picture shows the hover.
void parkPointer();
/// Lets the engine take up the edits of its records at once, as an edit's commit does, and the
/// editor show them: what a unit reads when it joins a chain, as a room's impulse, is then there
/// before its panel is drawn, and not at the next commit that the editor's own controls make.
void showEdits(LumarEditor& editor);
/// Closes every pop-up menu, and puts the pointer beside the window, where the menu's items or
/// the row that opened it would otherwise show the hover in some runs and not in others.
void dismissMenus();
/// Shows every progress bar that shows in `shown` at a fixed share done, the first at 60 % and the
/// next at 30 %, as the bar draws it once it has caught up: a worker's share depends on the
/// machine's pace. The loop does not run meanwhile, so the worker's reports wait until the picture
/// is taken, and set the bars again afterwards.
void holdProgress(juce::Component& shown);

} // namespace shots
