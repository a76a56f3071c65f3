/*
 * Flattens a component tree into a hash map from lower-case path to component, so that a look-up
 * needs no walk. createMap() or add() must run before find(), and both build their keys by the
 * same rule. The map holds plain pointers: rebuild or clear it before using it after a listed
 * component is deleted.
 */
#include "ui/layout/ComponentMap.h"

#include <algorithm>

namespace Kivo {
namespace {

// Changes ASCII letters only; other UTF-8 bytes stay as they are.
std::string lowerCased(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Text without a slash comes back whole, so going up from the empty root path stays there.
std::string_view beforeLastSlash(std::string_view path) {
    return path.substr(0, path.rfind('/'));
}

} // namespace

// Entries made with add() are dropped too.
void ComponentMap::createMap(const Filter& descendInto) {
    map.clear();
    addChildren(root, {}, descendInto);
}

void ComponentMap::addChildren(juce::Component& parent, const std::string& path,
                               const Filter& descendInto) {
    for (auto* child : parent.getChildren()) {
        auto childPath = path;
        if (const auto id = getLayoutId(*child); !id.empty()) {
            // A child without an id skips this and hands its parent's path on to its own children.
            childPath += '/' + lowerCased(id);
            map[childPath] = child;
        }
        if (!descendInto || descendInto(*child))
            addChildren(*child, childPath, descendInto);
    }
}

std::string ComponentMap::getLayoutId(const juce::Component& component) {
    static const juce::Identifier layoutIdProperty("layoutID");

    auto id = component.getProperties()[layoutIdProperty].toString();
    if (id.isEmpty())
        id = component.getComponentID();
    if (id.isEmpty())
        id = component.getName();
    return id.toStdString();
}

// A component without an id gets a path ending in "/", such as "/header/". findFrom() cuts that to
// "/header", so its siblings are still found.
std::string ComponentMap::getPath(const juce::Component& component) const {
    auto path = '/' + getLayoutId(component);
    for (auto* above = component.getParentComponent(); above != nullptr && above != &root;
         above = above->getParentComponent())
        if (const auto id = getLayoutId(*above); !id.empty())
            path.insert(0, '/' + id);
    return lowerCased(path);
}

juce::Component* ComponentMap::find(std::string_view path) const {
    const auto found = map.find(lowerCased(path));
    return found != map.end() ? found->second : nullptr;
}

juce::Component* ComponentMap::findFrom(const juce::Component* base, std::string_view path) const {
    if (auto* found = find(path); found != nullptr || base == nullptr)
        return found;
    return find(resolveRelativePath(beforeLastSlash(getPath(*base)), path));
}

// From "/a/b", "../knob" first cuts the base to "/a", then stops at "knob" and gives "/a/knob".
// Paths starting with "/" or "~" ignore the base.
std::string resolveRelativePath(std::string_view base, std::string_view relative) {
    if (relative.starts_with('/') || relative.starts_with('~'))
        return std::string(relative);

    for (;;) {
        const auto step = relative.substr(0, relative.find('/'));
        if (step == "..")
            base = beforeLastSlash(base);
        else if (step != ".")
            break;
        relative.remove_prefix(
            std::min(relative.find_first_not_of('/', step.size()), relative.size()));
    }
    return std::string(base).append(base.ends_with('/') ? "" : "/").append(relative);
}

} // namespace Kivo
