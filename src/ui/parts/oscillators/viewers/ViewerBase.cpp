/*
 * Gives the viewers of an oscillator slot their background, the slot's stored settings and a view
 * of the running engine. The opacity flag and paintBackground rest on the same colour test, so the
 * two must change together. Reload messages go through tellsOfReload; one that arrives while the
 * state is held waits in heldBack until a later step calls heldBackReload.
 */
#include "ui/parts/oscillators/viewers/ViewerBase.h"

#include "engine/OS.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Drawing.h"

#include <utility>

namespace {

constexpr char sampleChangedMessage[] = "lmrSampleChanged:";

} // namespace

GUI_OscViewerBase::GUI_OscViewerBase(EditorContext& context, int slot, int backgroundColourId,
                                     int cornerFlags)
    : context(context), slot(slot), backgroundColourId(backgroundColourId),
      cornerFlags(cornerFlags) {
    updateOpacity();
}

void GUI_OscViewerBase::setBackgroundColourId(int id) {
    backgroundColourId = id;
    updateOpacity();
    repaint();
}

void GUI_OscViewerBase::setCornerFlags(int flags) {
    cornerFlags = flags;
    updateOpacity();
    repaint();
}

// Searches where an inheriting findColour searches: the component, its parents, then the look and
// feel.
bool definesColour(const juce::Component& component, int colourId) {
    for (auto* level = &component; level != nullptr; level = level->getParentComponent())
        if (level->isColourSpecified(colourId))
            return true;
    return component.getLookAndFeel().isColourSpecified(colourId);
}

void GUI_OscViewerBase::updateOpacity() {
    // Rounded corners leave pixels unpainted and a translucent colour lets the parent show
    // through. JUCE does not paint the parent behind an opaque component, so neither may be
    // declared opaque.
    setOpaque(cornerFlags == 0 && backgroundColourId > 0 &&
              definesColour(*this, backgroundColourId) &&
              findColour(backgroundColourId, true).isOpaque());
}

OSC_PRESET& GUI_OscViewerBase::record() const {
    return context.image().oscillators[size_t(slot)];
}

OSC_NAME_PRESET& GUI_OscViewerBase::name() const {
    return context.image().oscillatorNames[size_t(slot)];
}

std::optional<SlotReadout> readOscillatorSlot(OS& engine, int layer, int slot) {
    auto live = engine.getLiveReadout();
    if (!live)
        return std::nullopt;
    auto state = live->oscillator(layer, slot);
    if (!state)
        return std::nullopt;
    // The hold moves into the result, so it lasts as long as the reference to the generators
    // beside it.
    return SlotReadout{std::move(*live), state->generators, std::move(state->multisample),
                       state->voice};
}

std::optional<SlotReadout> GUI_OscViewerBase::readSlot() const {
    return readOscillatorSlot(context.getOS(), layerIndex, slot);
}

bool GUI_OscViewerBase::limitsAnimations() const {
    return context.limitsAnimations();
}

std::optional<bool> tellsOfSlotSet(const OS& engine, int slot, const juce::String& message) {
    // These tests need no hold on the state, so unrelated messages are answered at once.
    if (!message.startsWith(sampleChangedMessage) || slot < 0 || slot >= Kivo::numOscillators)
        return false;
    const auto held = engine.tryHoldState();
    if (!held)
        return std::nullopt;
    const auto source = engine.image().oscillatorNames[size_t(slot)].source();
    // Any string ends with the empty one, so a slot without a source has to be ruled out first.
    return !source.empty() &&
           message.endsWithIgnoreCase(juce::String::fromUTF8(source.data(), int(source.size())));
}

bool GUI_OscViewerBase::tellsOfReload(const juce::String& message) {
    const auto tells = tellsOfSlotSet(context.getOS(), slot, message);
    if (!tells) {
        heldBack = message;
        return false;
    }
    return *tells;
}

bool GUI_OscViewerBase::heldBackReload() {
    if (heldBack.isEmpty())
        return false;
    // Emptied before asking again: if the state is still held, tellsOfReload puts the message
    // back; otherwise it is answered once.
    const auto message = std::exchange(heldBack, {});
    return tellsOfReload(message);
}

void GUI_OscViewerBase::paintBackground(juce::Graphics& g) {
    if (backgroundColourId > 0 && definesColour(*this, backgroundColourId))
        Kivo::fillRoundedRectangle(g, findColour(backgroundColourId, true),
                                   getLocalBounds().toFloat(), 3.0f, cornerFlags);
}
