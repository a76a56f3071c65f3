/// Frames a zone in the sample editor's waveform view: its range widened by 5 % of its length on
/// each side, within its audio file. Used wherever a zone is chosen. For the message thread.
#pragma once

class EditorContext;
class SampleEditorEngine;

namespace UserSamples {

/// Stores the view range in the set and announces it; a zone that is not one of the current
/// variation changes nothing.
void zoomToZone(EditorContext& editor, SampleEditorEngine& engine, int zone);

} // namespace UserSamples
