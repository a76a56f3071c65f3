/*
 * Finds where each part of the retro panel lies by running the plug-in's own layout code on plain
 * components. layOutPanel reads the embedded document, builds a matching tree of named components,
 * has LayoutSupport place them, and flattens the tree into a map from id path to bounds. The order
 * matters: the components must exist before setLayout, and their bounds mean something only after
 * it.
 */
#include "content/retro/Art.h"

#include "ui/layout/Documents.h"
#include "ui/layout/LayoutSupport.h"

#include <memory>
#include <vector>

namespace retroart {
namespace {

constexpr int panelWidth = 1693, panelHeight = 960;

// Owns the components; the JUCE tree only refers to them. As root is declared first it is
// destroyed last, after its children.
struct Tree {
    juce::Component root;
    std::vector<std::unique_ptr<juce::Component>> parts;

    void add(juce::Component& parent, const Kivo::Json& entries) {
        for (const auto& entry : entries) {
            if (!entry.contains("id"))
                continue;
            // One entry may name several ids, separated by commas. Each gets its own component and
            // its own set of children.
            const juce::StringArray ids = juce::StringArray::fromTokens(
                juce::String(entry["id"].get<std::string>()), ",", "");
            for (const auto& id : ids) {
                // The reference stays valid while the recursion grows the vector, because the
                // component itself is on the heap.
                auto& child = *parts.emplace_back(std::make_unique<juce::Component>(id.trim()));
                parent.addAndMakeVisible(child);
                if (entry.contains("components"))
                    add(child, entry["components"]);
            }
        }
    }

    void collect(const juce::Component& component, const juce::String& path,
                 juce::Point<int> origin, Places& places) const {
        for (auto* child : component.getChildren()) {
            const auto name = path.isEmpty() ? child->getName() : path + "/" + child->getName();
            // A component's bounds are relative to its parent, so the origins add up on the way
            // down: a child at (10, 5) in a parent at (100, 50) is recorded at (110, 55).
            const auto bounds = child->getBounds() + origin;
            places[name] = bounds.toFloat();
            collect(*child, name, bounds.getPosition(), places);
        }
    }
};

} // namespace

Places layOutPanel() {
    const auto document = Kivo::getEmbeddedDocument("retro_front.json");
    if (document == nullptr)
        throw std::runtime_error("retro_front.json is missing");
    Tree tree;
    tree.root.setSize(panelWidth, panelHeight);
    tree.add(tree.root, (*document)["components"]);
    Kivo::LayoutSupport layout(tree.root);
    layout.setLayout({"constants.json", "retro_front.json"});
    Places places;
    tree.collect(tree.root, {}, {}, places);
    return places;
}

} // namespace retroart
