/// Grows plain components below a root from their paths, for the layout and skin engines to find.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace Kivo::test {

class ComponentTree {
public:
    explicit ComponentTree(juce::Component& rootComponent) : root(rootComponent) {}

    /// The component at "page/section/dial"; whatever is missing on the way is made.
    juce::Component& operator[](const juce::String& path) {
        auto& component = components[path];
        if (component == nullptr) {
            const int slash = path.lastIndexOfChar('/');
            component = std::make_unique<juce::Component>(path.substring(slash + 1));
            (slash < 0 ? root : (*this)[path.substring(0, slash)]).addAndMakeVisible(*component);
        }
        return *component;
    }

    void grow(const juce::StringArray& paths) {
        for (const auto& path : paths)
            (*this)[path];
    }

private:
    juce::Component& root;
    std::map<juce::String, std::unique_ptr<juce::Component>> components;
};

} // namespace Kivo::test
