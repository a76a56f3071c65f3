/// Places the descendants of a component as JSON layout documents say (docs/layout.md). A member of
/// that component, for the message thread.
#pragma once

#include "ui/layout/Documents.h"
#include "ui/layout/Expressions.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Kivo {

/// Faults in a document are logged and never thrown. A descendant that has a LayoutSupport of its
/// own is placed, but its children are left to it.
///
///     void resized() override { layout.setLayout({"constants.json", "header.json"}); }
class LayoutSupport {
public:
    /// Makes the decoration that a document asks for by name, or null; and says whether it belongs
    /// behind its siblings.
    using ComponentFactory =
        std::function<std::pair<std::unique_ptr<juce::Component>, bool>(const juce::String& name)>;

    struct JsonFile {
        juce::String name; ///< for messages
        juce::String text;
    };

    explicit LayoutSupport(juce::Component& ownerToLayOut, ComponentFactory factory = {});

    /// Applies embedded documents in order. Each sees the constants and macros of those before it.
    void setLayout(const juce::StringArray& documentNames);

    /// The same for documents that are given as text.
    void setLayoutInternal(const std::vector<JsonFile>& files);

    /// Lets the expressions of all later passes see a piece of the owner's state.
    void setConstant(const std::string& name, int value) { context.namedValues.set(name, value); }

    std::function<void()> onLayoutFinished;

private:
    void runPass(const std::function<void()>& applyDocuments);
    void applyDocument(const juce::String& name, const JsonDocument& document);
    void readConstants(const Json& document);
    void readMacros(const JsonDocument& document);
    void defineOwnerBounds();
    void definePrevious(const juce::Component* previous);

    /// How far the walk through one "components" list has come.
    struct ListState {
        const std::string& path;
        juce::Component* previous = nullptr;
        int count = 0;
    };

    void applyList(const Json& entries, const std::string& path);
    void applyEntry(const Json& entry, ListState& list);
    void applyToIds(const Json& entry, ListState& list);
    void createIfMissing(const Json& entry, const std::string& parentPath, const std::string& id);
    juce::Component* applyToComponent(const Json& entry, const std::string& path, int index);
    Json expandMacro(const Json& entry) const;

    juce::Component& owner;
    ComponentFactory componentFactory;
    LayoutContext context;
    std::map<std::string, JsonDocument, std::less<>> macros;
    juce::OwnedArray<juce::Component> createdComponents;
    bool isInPass = false;

    JUCE_DECLARE_NON_COPYABLE(LayoutSupport)
};

} // namespace Kivo
