/// What every widget of the kit may ask of the editor that holds it: the binder, the commit, the
/// engine for MIDI learn, the register of modulation targets, the dialogs and the layer colours.
/// The editor implements it; widgets know nothing else of the editor. For the message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>

namespace Kivo {

class DialogService;
class GUI_ModulationValue;
class Mora;
class MoraDirectMemory;

/// The pages on which modulation targets are registered.
enum class ModulationPage : int {
    librarian,
    routing,
    modulation,
    arpeggiator,
    instance,
    layers,
    retro
};

class WidgetContext {
public:
    virtual ~WidgetContext() = default;

    virtual MoraDirectMemory& getDirectMemory() = 0;
    /// Brings the sound in line with what the controls stored.
    virtual void commit() = 0;
    /// The engine whose controller map MIDI learn fills; null outside a plug-in.
    virtual Mora* getEngine() = 0;

    /// An index of 0 stands for no destination and is ignored.
    virtual void registerModulationTarget(GUI_ModulationValue& target, int index,
                                          ModulationPage page) = 0;
    /// Removes every record of the target on that page. The target is only compared, never used,
    /// so a control may be unregistered while it is being destroyed.
    virtual void unregisterModulationTarget(const GUI_ModulationValue* target,
                                            ModulationPage page) = 0;

    virtual DialogService& getDialogs() = 0;

    /// The colour that marks a layer (first) and its companion (second).
    virtual std::pair<juce::Colour, juce::Colour>
    getLayerColour(int layer, bool buttonForm, bool selected, float intensity) = 0;
    virtual std::pair<juce::Colour, juce::Colour>
    getOscillatorColour(int slot, bool buttonForm, bool selected, float intensity) = 0;
};

} // namespace Kivo
