/*
 * Presents one table row to the host and keeps no value of its own: reads and writes go to the
 * owning table under this row's index. A write travels setValue, then the table, then a flag; the
 * listeners hear of it when announceChange finds that flag raised.
 */
#include "framework/parameters/MoraAutoParameter.h"

#include "base/text/TypedNumbers.h"
#include "framework/parameters/MoraAutomation.h"

namespace Kivo {

constexpr int versionHint = 1;

MoraAutoParameter::MoraAutoParameter(MoraAutomation& owner, int index)
    : AudioProcessorParameterWithID({idOf(index), versionHint},
                                    std::string(owner.getParameterName(index))),
      owner(owner), index(index) {
    // From here on the table can send controller moves through setValue and include this object in
    // its announcements.
    owner.setAutoParameter(index, this);
}

void* MoraAutoParameter::getTarget() const {
    return owner.getParameterTarget(index);
}

float MoraAutoParameter::getValue() const {
    return owner.getParameter(index);
}

float MoraAutoParameter::getDefaultValue() const {
    return owner.getDefault(index);
}

int MoraAutoParameter::getNumSteps() const {
    return owner.getNumSteps(index);
}

juce::String MoraAutoParameter::getText(float normalised, int) const {
    return owner.getParameterText(index, normalised);
}

float MoraAutoParameter::getValueForText(const juce::String& text) const {
    // A text without a number leaves the parameter where it is.
    const auto typed = readTypedNumber(text);
    if (!typed)
        return getValue();
    // The result is not limited to 0..1; setParameter clamps it on writing.
    return owner.toNormalized(index, float(typed->value));
}

void MoraAutoParameter::setValue(float normalised) {
    owner.setParameter(index, normalised);
    // Raised after the value is written, so the exchange that sees the flag also sees the value.
    // Several writes before the next announcement give one message.
    changed.store(true, std::memory_order_release);
}

void MoraAutoParameter::announceChange() {
    if (changed.exchange(false, std::memory_order_acquire))
        sendSynchronousChangeMessage();
}

} // namespace Kivo
