/// Finds the descendants of a component by their layout paths, such as "/header/preset". For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Kivo {

/// A path is made of layout ids, and case does not matter in it. A component without an id is left
/// out of the paths of its descendants.
class ComponentMap {
public:
    using Filter = std::function<bool(juce::Component&)>;

    explicit ComponentMap(juce::Component& rootComponent) : root(rootComponent) {}

    /// Takes a snapshot of the tree. A child that `descendInto` refuses is listed, but not what it
    /// holds. Of two components with one path, the later wins.
    void createMap(const Filter& descendInto = {});
    void add(juce::Component& component) { map[getPath(component)] = &component; }
    void clear() { map.clear(); }

    /// The property "layoutID", else the component ID, else the name.
    static std::string getLayoutId(const juce::Component& component);
    std::string getPath(const juce::Component& component) const;

    /// By a path from the root, which starts with "/".
    juce::Component* find(std::string_view path) const;

    /// The same, or else by a path from where `base` lies: "knob" is its sibling, "../knob" a
    /// sibling of its parent.
    juce::Component* findFrom(const juce::Component* base, std::string_view path) const;

private:
    void addChildren(juce::Component& parent, const std::string& path, const Filter& descendInto);

    juce::Component& root;
    std::unordered_map<std::string, juce::Component*> map;
};

/// Joins two paths, following the "./" and "../" that the relative one starts with.
std::string resolveRelativePath(std::string_view base, std::string_view relative);

} // namespace Kivo
