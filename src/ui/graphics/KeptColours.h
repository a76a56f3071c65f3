/// The skin's colours as a component that repaints often paints with them, each looked up once
/// for as long as the skin, the component's place in the tree and its enablement stand. The
/// framework finds a colour by building its name in a shared pool of names at every level between
/// the component and the skin, which a small area repainted many times a second (a moving dot and
/// the grounds beneath it) would pay at each paint. The owner forgets them whenever its skin, its
/// parents, its enablement or its own colours change. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace Kivo {

class KeptColours {
public:
    explicit KeptColours(const juce::Component& owner) : owner(owner) {}

    /// What `owner.findColour(id, true)` gives, as of the last `forget`.
    juce::Colour operator()(int id) const;
    void forget() { kept.clear(); }

private:
    const juce::Component& owner;
    /// A picture paints with a handful of colours: a short list is the quickest look-up.
    mutable std::vector<std::pair<int, juce::Colour>> kept;
};

/// A component that paints with kept colours, and forgets them whenever they may have changed.
template <typename Base>
class WithKeptColours : public Base {
public:
    using Base::Base;

    void lookAndFeelChanged() override {
        keptColours.forget();
        Base::lookAndFeelChanged();
    }
    void parentHierarchyChanged() override {
        keptColours.forget();
        Base::parentHierarchyChanged();
    }
    void colourChanged() override {
        keptColours.forget();
        Base::colourChanged();
    }

protected:
    KeptColours keptColours{*this};
};

} // namespace Kivo
