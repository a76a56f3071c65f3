/*
 * Builds the learn menu from the state at the moment of opening and shows it without waiting. Each
 * item is a closure that runs later, when the user picks it. Learning names the byte to the engine
 * and lights the ring; the other items write the byte, have the engine apply the map and hide the
 * ring.
 */
#include "ui/widgets/midi/MidiLearnMenu.h"

#include "framework/Mora.h"
#include "ui/widgets/midi/MidiLearnHighlighter.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Kivo {

juce::PopupMenu makeMidiLearnMenu(juce::Component& control, Mora* engine, uint8_t* controllerByte) {
    juce::PopupMenu menu;
    menu.setLookAndFeel(&control.getLookAndFeel());
    menu.addSectionHeader("midi learn");
    if (engine == nullptr || controllerByte == nullptr) {
        menu.addItem("not assignable", false, false, [] {});
        return menu;
    }

    const int factory = engine->getDefaultController(controllerByte);
    const bool enabled = engine->isControllerMappingEnabled();
    const int current = *controllerByte;
    // The ring is the editor's; a control outside an editor learns without one.
    auto* owner = control.findParentComponentOfClass<MidiLearnRingOwner>();
    const juce::Component::SafePointer<MidiLearnHighlighter> editorRing(
        owner != nullptr ? &owner->getMidiLearnRing() : nullptr);
    // The menu may outlive the control or the editor, so ring and control are held by pointers
    // that turn null when their component dies.
    const juce::Component::SafePointer<juce::Component> learning(&control);
    const auto ring = [editorRing](juce::Component* target, MidiLearnHighlighter::Mode mode) {
        if (editorRing != nullptr)
            editorRing->highlight(target, mode);
    };
    menu.addItem("start learning", enabled, false, [engine, controllerByte, ring, learning] {
        engine->setMidiLearnTarget(controllerByte);
        ring(learning.getComponent(), MidiLearnHighlighter::Mode::learning);
    });
    // Binds one controller to an action that runs only when its item is picked.
    const auto assign = [engine, controllerByte, ring](int controller) {
        return [engine, controllerByte, controller, ring] {
            *controllerByte = static_cast<uint8_t>(controller);
            engine->applyMidiLearnMap(true);
            ring(nullptr, MidiLearnHighlighter::Mode::hidden);
        };
    };
    // With 20 set and 7 as the factory controller, the menu offers "remove midi cc20" and "reset
    // to cc7"; with 7 set it offers only the removal, with none set only the reset.
    if (current != noController)
        menu.addItem("remove midi cc" + juce::String(current), enabled, false,
                     assign(noController));
    if (factory != current)
        menu.addItem("reset to cc" +
                         (factory == noController ? juce::String("None") : juce::String(factory)),
                     enabled, false, assign(factory));
    return menu;
}

void showMidiLearnMenu(juce::Component& control, Mora* engine, uint8_t* controllerByte) {
    auto menu = makeMidiLearnMenu(control, engine, controllerByte);
    const auto mouse = juce::Desktop::getMousePosition();
    menu.showMenuAsync(
        juce::PopupMenu::Options()
            .withParentComponent(control.findParentComponentOfClass<juce::AudioProcessorEditor>())
            .withTargetComponent(&control)
            .withTargetScreenArea({mouse.x, mouse.y, 1, 1}));
}

} // namespace Kivo
