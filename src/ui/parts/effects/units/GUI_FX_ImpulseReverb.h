/// The panel of an effect group's convolution reverb: the impulse response picked by name from the
/// impulse folder, with arrows to step through the list, its waveform, eleven dials and, while its
/// switch is on, a four-point envelope over the waveform. For the message thread.
#pragma once

#include "model/effects/UnitPresets.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/curves/GUI_WaveformDisplay.h"
#include "ui/parts/effects/units/ImpulseEnvelopePoints.h"
#include "ui/widgets/buttons/GUI_EffectButtons.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_Envelope.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"

#include <memory>

namespace Kivo {
class FilenameCachePool;
}

class GUI_FX_ImpulseReverb : public GUI_FX_Base, private juce::ActionListener {
public:
    GUI_FX_ImpulseReverb(EditorContext& context, PageId page, int group);
    ~GUI_FX_ImpulseReverb() override;

    void refreshFromRecord() override;
    void afterLayout() override { refreshWaveform(); }
    void updateDisplay() override;
    void skinChanged() override;

    /// Fills the list from the impulse folder's names and selects the stored one again.
    void fillImpulseList();
    /// Shows the loaded response, or nothing when none is loaded.
    void refreshWaveform();
    /// Steps through the list, wrapping at both ends.
    void selectNext();
    void selectPrevious();

    /// The names of the impulse folder as the record stores them: below a folder, without the
    /// extension.
    static juce::StringArray getImpulseNames();

    IMPULSE_PRESET& record;
    Kivo::GUI_Dial dry, wet, preDelay, pitch, lowCut, highCut, midBoost, highBoost, inWidth,
        outWidth, gain;
    Kivo::GUI_FilteredDropdownMenu name{"name"};
    Kivo::PathButton previous, next;
    Kivo::GUI_Filler visBack;
    Kivo::GUI_FXHeader_ToggleButton envelopeSwitch{"env", "ENVELOPE"};
    /// The envelope's four points over the record; only moved, never added or deleted.
    ImpulseEnvelopePoints envelopePoints;
    Kivo::GUI_Envelope envelope{envelopePoints, ImpulseEnvelopePoints::numPoints,
                                ImpulseEnvelopePoints::numPoints};
    GUI_WaveformDisplay waveform;

private:
    void actionListenerCallback(const juce::String& message) override;
    void prepareImpulse();
    void loadImpulse();

    std::shared_ptr<Kivo::FilenameCachePool> scanner;
};
