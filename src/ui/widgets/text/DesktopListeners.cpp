#include "ui/widgets/text/DesktopListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <type_traits>

namespace Kivo {
namespace {

// The two members below have no accessor. An explicit instantiation may name a private member,
// and the friend that it defines hands out the member pointer; if the framework renames either
// member this stops compiling rather than reaching for the wrong thing.
template <typename Tag, auto member>
struct MemberPointer {
    friend constexpr auto memberOf(Tag) { return member; }
};

struct FieldListener {
    friend constexpr auto memberOf(FieldListener);
};
struct DesktopListeners {
    friend constexpr auto memberOf(DesktopListeners);
};

template struct MemberPointer<FieldListener, &juce::TextEditor::globalMouseListener>;
template struct MemberPointer<DesktopListeners, &juce::Desktop::mouseListeners>;

juce::MouseListener* fieldListener(juce::TextEditor& field) {
    const auto& listener = field.*memberOf(FieldListener{});
    // The listener derives privately from the framework's mouse listener; a C-style cast is the
    // conversion that ignores that. Were it no longer such a base, the same cast would quietly
    // reinterpret the member, so that is checked here.
    using Listener = std::remove_cvref_t<decltype(listener)>;
    static_assert(std::is_base_of_v<juce::MouseListener, Listener>,
                  "the field's desktop listener is no longer a mouse listener");
    return (juce::MouseListener*)&listener; // NOLINT(cppcoreguidelines-pro-type-cstyle-cast)
}

} // namespace

void setHeardByDesktop(juce::TextEditor& field, bool heard) {
    auto& desktop = juce::Desktop::getInstance();
    auto* listener = fieldListener(field);
    // Removing first keeps one registration however often it is asked.
    desktop.removeGlobalMouseListener(listener);
    if (heard)
        desktop.addGlobalMouseListener(listener);
}

int countDesktopMouseListeners() {
    return (juce::Desktop::getInstance().*memberOf(DesktopListeners{})).size();
}

} // namespace Kivo
