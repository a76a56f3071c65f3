/*
 * Moves values between the raw memory of a bound field and the control that shows it. `showField`
 * and `storeField` choose a path by the field's kind (number, text, proportion or block), and each
 * path but the block's then finds the control's class by a chain of casts in which the first match
 * wins. Numbers travel as double and are cut to the field's width only when written. Nothing is
 * kept between calls: the binding carries address, kind and extra, and a null address is left
 * alone in both directions.
 */
#include "ui/widgets/binding/FieldTransfer.h"

#include "base/text/Text.h"
#include "ui/widgets/binding/MoraDirectMemoryCallback.h"
#include "ui/widgets/binding/MoraNumericComponent.h"
#include "ui/widgets/binding/MoraRadioButton.h"
#include "ui/widgets/binding/MoraStringComponent.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace Kivo {
namespace {

constexpr uint32_t defaultTextCapacity = 255;
/// Keeps the last item id of a box that shows a proportion just inside its range.
constexpr double proportionItemMargin = 0.01;

// A proportion is a float too but does not count here, or it would be shown raw instead of being
// spread over the control's range.
bool isNumeric(FieldKind kind) {
    switch (kind) {
    case FieldKind::float32:
    case FieldKind::int8:
    case FieldKind::uint8:
    case FieldKind::int16:
    case FieldKind::int32:
    case FieldKind::onOff:
    case FieldKind::float64:
        return true;
    default:
        return false;
    }
}

// Copies bytes instead of dereferencing a cast pointer, so the address need not be aligned for T.
template <typename T>
T load(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof(T));
    return value;
}

template <typename T>
void save(void* address, T value) {
    std::memcpy(address, &value, sizeof(T));
}

// Each of these kinds fits into a double without loss, so a value that is read and written back
// unchanged stays the same.
double readNumber(const FieldBinding& binding) {
    switch (binding.kind) {
    case FieldKind::float32:
        return load<float>(binding.address);
    case FieldKind::int8:
        return load<int8_t>(binding.address);
    case FieldKind::uint8:
        return load<uint8_t>(binding.address);
    case FieldKind::int16:
        return load<int16_t>(binding.address);
    case FieldKind::int32:
        return load<int32_t>(binding.address);
    case FieldKind::onOff:
        return load<uint8_t>(binding.address) != 0 ? 1.0 : 0.0;
    case FieldKind::float64:
        return load<double>(binding.address);
    default:
        return 0.0;
    }
}

/// Toward zero, as a whole number that any field width can take modulo its size. Not a number
/// counts as 0; what lies beyond 64 bits as the nearest end.
int64_t truncated(double value) {
    // Comparisons with NaN are false, so without this test it would pass both limits and reach the
    // cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The largest int64_t has no exact double and rounds up to 2^63, which is itself out of range;
    // hence the test below is `>=` and not `>`.
    constexpr auto limit = static_cast<double>(std::numeric_limits<int64_t>::max());
    if (value >= limit)
        return std::numeric_limits<int64_t>::max();
    if (value <= -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Integer kinds drop the fraction and wrap instead of stopping at their ends: 2.9 is stored as 2,
// and 300 goes into a uint8 as 44. Keeping a value in range is up to the control.
void writeNumber(const FieldBinding& binding, double value) {
    switch (binding.kind) {
    case FieldKind::float32:
        save(binding.address, static_cast<float>(value));
        break;
    case FieldKind::int8:
        save(binding.address, static_cast<int8_t>(truncated(value)));
        break;
    case FieldKind::uint8:
        save(binding.address, static_cast<uint8_t>(truncated(value)));
        break;
    case FieldKind::int16:
        save(binding.address, static_cast<int16_t>(truncated(value)));
        break;
    case FieldKind::int32:
        save(binding.address, static_cast<int32_t>(truncated(value)));
        break;
    case FieldKind::onOff:
        save(binding.address, static_cast<uint8_t>(value != 0.0 ? 1 : 0));
        break;
    case FieldKind::float64:
        save(binding.address, value);
        break;
    default:
        break;
    }
}

// Ids need not follow the order of the items, so the whole box is searched. An empty box gives 0.
int largestItemId(const juce::ComboBox& box) {
    int largest = 0;
    for (int i = 0; i < box.getNumItems(); ++i)
        largest = std::max(largest, box.getItemId(i));
    return largest;
}

/// A text passed through the function that a drop-down keeps in a property, if it has one.
juce::String throughProperty(const juce::ComboBox& box, const juce::Identifier& name,
                             const juce::String& text) {
    // A box without the property yields a void value, which is no method, so its text passes
    // unchanged.
    const auto& function = box.getProperties()[name];
    if (!function.isMethod())
        return text;
    const juce::var argument(text);
    const juce::var::NativeFunctionArgs arguments(juce::var(), &argument, 1);
    return function.getNativeFunction()(arguments).toString();
}

// The two work as a pair, one applied when a box is shown and the other when it is stored. The
// second has to undo the first, or an edit would write the displayed form into the field.
const juce::Identifier mapToDisplayProperty("mapToDisplay");
const juce::Identifier mapFromDisplayProperty("mapFromDisplay");

/// The bytes before the terminator, and never more than the field holds: a full field may have
/// none.
juce::String readText(const FieldBinding& binding) {
    if (binding.kind == FieldKind::string)
        return juce::String::fromUTF8(static_cast<const std::string*>(binding.address)->c_str());
    const auto* chars = static_cast<const char*>(binding.address);
    return decodeText({chars, stringLength(chars, binding.extra)});
}

/// The longest start of the text that fits in `capacity` bytes without cutting a character.
size_t fittingLength(std::string_view text, size_t capacity) {
    if (text.size() <= capacity)
        return text.size();
    constexpr unsigned char continuationMask = 0xC0, continuationBits = 0x80;
    // `text[length]` is the first byte left out. If it continues a character, the cut lies inside
    // that character and moves back to its start. With "aé" (61 C3 A9) and a capacity of 2, A9 is
    // a continuation byte and C3 is not, so the result is 1 and only "a" is kept.
    size_t length = capacity;
    while (length > 0 &&
           (static_cast<unsigned char>(text[length]) & continuationMask) == continuationBits)
        --length;
    return length;
}

void writeText(const FieldBinding& binding, const juce::String& text) {
    const auto bytes = utf8View(text);
    if (binding.kind == FieldKind::string) {
        static_cast<std::string*>(binding.address)->assign(bytes);
        return;
    }
    // With a size of 0 there is no room even for the terminator, and `extra - 1` below would wrap
    // to a huge capacity.
    if (binding.extra == 0)
        return;
    auto* chars = static_cast<char*>(binding.address);
    // One byte stays free for the terminator: a field of 8 bytes takes at most 7 of text.
    const auto length = fittingLength(bytes, binding.extra - 1);
    std::memmove(chars, bytes.data(), length);
    // Clears the whole rest of the field, not just one byte, so that no tail of a longer earlier
    // text stays behind. "ab" in a field of 8 bytes is followed by six zeros.
    std::memset(chars + length, 0, binding.extra - length);
}

void showNumber(juce::Component& control, const FieldBinding& binding) {
    const double value = readNumber(binding);
    constexpr auto quietly = juce::dontSendNotification;
    // The radio button is tried before the general button, so that it lights only for its own
    // value: a field holding 2 lights the radio whose `radioValue` is 2, where a plain toggle is
    // on for anything but 0.
    if (auto* radio = dynamic_cast<MoraRadioButton*>(&control))
        radio->setToggleState(truncated(value) == radio->radioValue, quietly);
    else if (auto* slider = dynamic_cast<juce::Slider*>(&control))
        slider->setValue(value, quietly);
    else if (auto* button = dynamic_cast<juce::Button*>(&control))
        button->setToggleState(value != 0.0, quietly);
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&control)) {
        // JUCE keeps item id 0 for "nothing selected", so ids run one ahead of the field: a value
        // of 0 is id 1.
        const auto id = static_cast<int>(truncated(value) + 1);
        // A value that no item stands for leaves the box's selection as it was.
        if (box->indexOfItemId(id) >= 0)
            box->setSelectedId(id, quietly);
    } else if (auto* numeric = dynamic_cast<MoraNumericComponent*>(&control))
        numeric->setValue(value);
}

// The inverse of `showNumber`. A plain toggle writes the binding's extra when on and 0 when off,
// so one with an extra of 4 stores 4; in an on-off field any extra but 0 ends up as 1.
void storeNumber(juce::Component& control, const FieldBinding& binding) {
    if (auto* radio = dynamic_cast<MoraRadioButton*>(&control)) {
        // A radio button that goes off writes nothing, or it could overwrite the value that its
        // newly chosen neighbour stores.
        if (radio->getToggleState())
            writeNumber(binding, radio->radioValue);
    } else if (auto* slider = dynamic_cast<juce::Slider*>(&control)) {
        const double value = slider->getValue();
        writeNumber(binding, binding.kind == FieldKind::onOff && std::isnan(value) ? 1.0 : value);
    } else if (auto* button = dynamic_cast<juce::Button*>(&control))
        writeNumber(binding, button->getToggleState() ? binding.extra : 0.0);
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&control)) {
        const int id = box->getSelectedId();
        // For an on-off field the item with id 1 means off and the others on. Other kinds take the
        // id less one, so id 3 stores 2.
        writeNumber(binding, binding.kind == FieldKind::onOff ? (id == 1 ? 0.0 : 1.0) : id - 1.0);
    } else if (auto* numeric = dynamic_cast<MoraNumericComponent*>(&control))
        writeNumber(binding, numeric->getValue());
}

void showText(juce::Component& control, const FieldBinding& binding) {
    const auto text = readText(binding);
    constexpr auto quietly = juce::dontSendNotification;
    if (auto* editor = dynamic_cast<juce::TextEditor*>(&control)) {
        // `false` keeps the editor from reporting the new text as a change, which would come back
        // as an edit.
        editor->setText(text, false);
        editor->setCaretPosition(0);
    } else if (auto* box = dynamic_cast<juce::ComboBox*>(&control))
        box->setText(throughProperty(*box, mapToDisplayProperty, text), quietly);
    else if (auto* label = dynamic_cast<juce::Label*>(&control))
        label->setText(text, quietly);
    else if (auto* string = dynamic_cast<MoraStringComponent*>(&control))
        string->setText(text);
}

void storeText(juce::Component& control, const FieldBinding& binding) {
    juce::String text;
    if (auto* editor = dynamic_cast<juce::TextEditor*>(&control))
        text = editor->getText();
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&control))
        text = throughProperty(*box, mapFromDisplayProperty, box->getText());
    else if (auto* label = dynamic_cast<juce::Label*>(&control))
        text = label->getText();
    else if (auto* string = dynamic_cast<MoraStringComponent*>(&control))
        text = string->getText();
    writeText(binding, text);
}

void showProportion(juce::Component& control, const FieldBinding& binding) {
    float proportion = load<float>(binding.address);
    // NaN would pass through the clamp below, whose comparisons are false for it, and reach the
    // slider.
    if (std::isnan(proportion))
        proportion = 0.0f;
    constexpr auto quietly = juce::dontSendNotification;
    if (auto* slider = dynamic_cast<juce::Slider*>(&control)) {
        // A slider from -24 to 24 shows 0.75 at -24 + 0.75 * 48 = 12.
        const double share = std::clamp(static_cast<double>(proportion), 0.0, 1.0);
        slider->setValue(
            slider->getMinimum() + share * (slider->getMaximum() - slider->getMinimum()), quietly);
    } else if (auto* button = dynamic_cast<juce::Button*>(&control))
        button->setToggleState(proportion >= 0.5f, quietly);
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&control)) {
        // With ids 1 to 5 the span is 4.99: a proportion of 0.5 gives 2.495, cut to 2, so id 3,
        // and 1.0 gives 4, so id 5. Without the margin 1.0 would ask for id 6, which does not
        // exist.
        const double span = largestItemId(*box) - proportionItemMargin;
        box->setSelectedId(static_cast<int>(truncated(proportion * span)) + 1, quietly);
    }
}

void storeProportion(juce::Component& control, const FieldBinding& binding) {
    if (auto* slider = dynamic_cast<juce::Slider*>(&control)) {
        const double range = slider->getMaximum() - slider->getMinimum();
        // A slider whose ends coincide would divide by zero, so it stores the full share.
        const double share =
            range > 0.0 ? std::clamp((slider->getValue() - slider->getMinimum()) / range, 0.0, 1.0)
                        : 1.0;
        save(binding.address, static_cast<float>(share));
    } else if (auto* button = dynamic_cast<juce::Button*>(&control))
        save(binding.address, button->getToggleState() ? 1.0f : 0.0f);
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&control)) {
        const int largest = largestItemId(*box);
        // Spreads the ids evenly from 0 to 1, so that `showProportion` finds the same item again:
        // id 3 of 5 stores 2 / 4 = 0.5. A largest id of 1 would divide by zero and stores 0
        // instead.
        const float share =
            largest < 2 ? 0.0f : static_cast<float>(box->getSelectedId() - 1) / (largest - 1);
        save(binding.address, share);
    }
}

} // namespace

uint32_t effectiveExtra(FieldKind kind, uint32_t extra) {
    if (extra != 0)
        return extra;
    switch (kind) {
    case FieldKind::int8:
    case FieldKind::uint8:
    case FieldKind::int16:
    case FieldKind::int32:
    case FieldKind::onOff:
        // A toggle stores its extra when on, so an extra of 0 would make on and off the same.
        return 1;
    case FieldKind::text:
    case FieldKind::block:
        // A text or block given without a size is taken to be this long, so the memory behind it
        // must have that many bytes.
        return defaultTextCapacity;
    default:
        return 0;
    }
}

void showField(juce::Component& control, const FieldBinding& binding) {
    if (binding.address == nullptr)
        return;
    if (isNumeric(binding.kind))
        showNumber(control, binding);
    else if (binding.kind == FieldKind::text || binding.kind == FieldKind::string)
        showText(control, binding);
    else if (binding.kind == FieldKind::proportion)
        showProportion(control, binding);
    else if (binding.kind == FieldKind::block) {
        if (auto* custom = dynamic_cast<MoraDirectMemoryCallback*>(&control))
            custom->loadFromMemory(binding.address, binding.extra);
    }
}

// Takes no lock itself; `MoraDirectMemory::mapFromDisplay` holds the render lock around this call,
// except for blocks.
void storeField(juce::Component& control, const FieldBinding& binding) {
    if (binding.address == nullptr)
        return;
    if (isNumeric(binding.kind))
        storeNumber(control, binding);
    else if (binding.kind == FieldKind::text || binding.kind == FieldKind::string)
        storeText(control, binding);
    else if (binding.kind == FieldKind::proportion)
        storeProportion(control, binding);
    else if (binding.kind == FieldKind::block) {
        if (auto* custom = dynamic_cast<MoraDirectMemoryCallback*>(&control))
            custom->storeToMemory(binding.address, binding.extra);
    }
}

} // namespace Kivo
