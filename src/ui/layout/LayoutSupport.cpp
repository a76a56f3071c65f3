/*
 * Walks through JSON layout documents and places, names and, where needed, creates the components
 * they list. A pass maps the owner's descendants and applies each document in turn: constants and
 * macros first, then the owner's size, then the "components" lists, which recurse through
 * applyList, applyEntry, applyToIds and applyToComponent. The steps share the LayoutContext, whose
 * stack of named values grows with each level and shrinks again when a Scope ends. Macros and the
 * values from setConstant outlast a pass; other names and the component map do not.
 */
#include "ui/layout/LayoutSupport.h"

#include "base/product/Resources.h"
#include "ui/layout/Geometry.h"
#include "ui/layout/JsonErrors.h"

#include <algorithm>

namespace Kivo {
namespace {

// Marks a component that has a LayoutSupport, so that the one of an enclosing component does not
// map its children.
constexpr char laysItselfOutProperty[] = "usesLayoutSupport";

// Null if the key is missing. The pointer leads into the document, so it must not outlive it.
const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

// Throws the JSON library's error for anything but a string, which applyDocument turns into a line
// in the log.
const std::string& asString(const Json& value) {
    return value.get_ref<const std::string&>();
}

/// "a,macro[1..3]" stands for a, macro1, macro2 and macro3.
std::vector<std::string> expandIds(const Json& list) {
    std::vector<std::string> ids;
    for (const auto id : splitAtCommas(asString(list))) {
        const auto open = id.find('['), dots = id.find(".."), close = id.rfind(']');
        // An id without a complete range is taken as it stands.
        if (open == id.npos || dots == id.npos || close == id.npos) {
            ids.emplace_back(id);
            continue;
        }
        // Both ends count, and what follows the bracket is kept: "knob[1..2]L" gives knob1L and
        // knob2L. A range that runs downwards gives no ids.
        const int last = leadingInteger(id.substr(dots + 2));
        for (int n = leadingInteger(id.substr(open + 1)); n <= last; ++n)
            ids.push_back(std::string(id.substr(0, open)) + std::to_string(n) +
                          std::string(id.substr(close + 1)));
    }
    return ids;
}

/// Puts the arguments in place of P1, P2 and so on: backwards, because P10 contains P1.
std::string withArguments(std::string text, const std::vector<std::string_view>& arguments) {
    for (size_t n = arguments.size(); n > 0; --n) {
        const auto placeholder = 'P' + std::to_string(n);
        const auto argument = arguments[n - 1];
        // Steps over the inserted argument. An argument such as "P1 + 5" would otherwise be found
        // again and replaced without end.
        for (size_t at = 0; (at = text.find(placeholder, at)) != text.npos; at += argument.size())
            text.replace(at, placeholder.size(), argument);
    }
    return text;
}

// A title from the document wins, then one that the component already has, and the name serves
// only if both are missing. A tip is ignored for a component that cannot take one.
void setTexts(juce::Component& component, const Json& entry) {
    if (const auto* title = member(entry, "title"))
        component.setTitle(asString(*title));

    // The caption of a control is named after it, with an "L" added.
    if (const auto& name = component.getName(); component.getTitle().isEmpty())
        component.setTitle(name.endsWithChar('L') ? name.dropLastCharacters(1) : name);

    if (const auto* tip = member(entry, "tip"))
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*>(&component))
            client->setTooltip(asString(*tip));
}

// Keeps the JSON type in the var. Null, lists and nested objects are passed over, and a value that
// is no object at all throws.
void setProperties(juce::Component& component, const Json& properties) {
    for (const auto& [name, value] : properties.get_ref<const Json::object_t&>()) {
        const auto set = [&](const juce::var& converted) {
            component.getProperties().set(juce::String(name), converted);
        };
        if (value.is_number_float())
            set(value.get<double>());
        else if (value.is_number_integer())
            set(value.get<int>());
        else if (value.is_string())
            set(juce::String(asString(value)));
        else if (value.is_boolean())
            set(value.get<bool>());
    }
    // Changing a property does not notify the component, so it is told here to lay itself out and
    // draw again.
    component.resized();
    component.repaint();
}

} // namespace

LayoutSupport::LayoutSupport(juce::Component& ownerToLayOut, ComponentFactory factory)
    : owner(ownerToLayOut), componentFactory(std::move(factory)), context(ownerToLayOut) {
    // Documents are drawn for one set of metrics, whatever the platform.
    setConstant("mac", 1);
    setConstant("win", 0);
    owner.getProperties().set(laysItselfOutProperty, true);
}

void LayoutSupport::setLayout(const juce::StringArray& documentNames) {
    runPass([&] {
        for (const auto& name : documentNames) {
            auto document = getEmbeddedDocument(name);
            // Only a missing resource is reported here. If the resource exists and the document is
            // still null, applyDocument skips it.
            if (document == nullptr && findResource(utf8View(name)) == nullptr) {
                Logging::log(name + " not found", LogLevel::error);
                document = parseDocument(name, {});
            }
            applyDocument(name, document);
        }
    });
}

void LayoutSupport::setLayoutInternal(const std::vector<JsonFile>& files) {
    runPass([&] {
        for (const auto& file : files)
            applyDocument(file.name, parseDocument(file.name, utf8View(file.text)));
    });
}

void LayoutSupport::runPass(const std::function<void()>& applyDocuments) {
    // A document that resizes the owner starts a pass inside this one.
    const bool isOutermost = !isInPass;
    const juce::ScopedValueSetter inPass(isInPass, true);
    // Relative paths start at the top again in a nested pass, and the outer pass gets its own
    // component back afterwards.
    const juce::ScopedValueSetter<juce::Component*> atTopLevel(context.currentComponent, nullptr);
    const NamedValues::Scope scope(context.namedValues);

    // Does not go below children that carry the marker, since these lay out their own content.
    context.componentMap.createMap([marker = juce::Identifier(laysItselfOutProperty)](auto& child) {
        return !child.getProperties()[marker];
    });
    applyDocuments();
    // Runs while the map and the constants are still in place, and after nested passes too.
    if (onLayoutFinished)
        onLayoutFinished();
    // A nested pass leaves the map filled, because the outer one goes on looking up components in
    // it. Between passes no pointers to components are kept here.
    if (isOutermost)
        context.componentMap.clear();
}

void LayoutSupport::applyDocument(const juce::String& name, const JsonDocument& document) {
    if (document == nullptr)
        return;

    const auto apply = [&] {
        // Constants come first, because the document's w and h and its entries may name them. They
        // are evaluated before this document's own push of the owner's bounds.
        readConstants(*document);
        readMacros(document);
        defineOwnerBounds();

        const auto *width = member(*document, "w"), *height = member(*document, "h");
        if (width != nullptr && height != nullptr) {
            // setSize can call the owner's resized() and so start a nested pass. The bounds are
            // pushed once more afterwards, so that entries see the new size.
            owner.setSize(context.evaluateValue(*width), context.evaluateValue(*height));
            defineOwnerBounds();
        }
        if (const auto* entries = member(*document, "components"))
            applyList(*entries, {});
    };
    // A fault ends this document at that point. What it has placed so far stays, and the next
    // document is still applied.
    loggingJsonErrors(apply, name);
}

void LayoutSupport::readConstants(const Json& document) {
    const auto* constants = member(document, "constants");
    if (constants == nullptr)
        return;

    // Values are evaluated at once, so a group can build on earlier groups. An object is
    // flattened: knob with w 40 and h 30 becomes knob.w = 40 and knob.h = 30.
    for (const auto& group : *constants)
        for (const auto& [name, value] : group.items()) {
            if (!value.is_object())
                context.namedValues.push(name, context.evaluateValue(value));
            else
                for (const auto& [field, inner] : value.items())
                    context.namedValues.push(name + '.' + field, context.evaluateValue(inner));
        }
}

void LayoutSupport::readMacros(const JsonDocument& document) {
    if (const auto* definitions = member(*document, "macros"))
        for (const auto& macro : *definitions)
            macros[asString(macro.at("id"))] = JsonDocument(document, &macro);
}

void LayoutSupport::defineOwnerBounds() {
    auto& values = context.namedValues;
    values.push("parX", owner.getX());
    values.push("parY", owner.getY());
    values.push("parW", owner.getWidth());
    values.push("parH", owner.getHeight());
    values.push("parR", owner.getRight());
    values.push("parB", owner.getBottom());
}

// With no previous component all values are 0, so an "xd" of 5 on the first entry gives x 5.
void LayoutSupport::definePrevious(const juce::Component* previous) {
    const auto bounds = previous != nullptr ? previous->getBounds() : juce::Rectangle<int>();
    auto& values = context.namedValues;
    values.push("prevX", bounds.getX());
    values.push("prevY", bounds.getY());
    values.push("prevCX", bounds.getCentreX());
    values.push("prevCY", bounds.getCentreY());
    values.push("prevW", bounds.getWidth());
    values.push("prevH", bounds.getHeight());
    values.push("prevR", bounds.getRight());
    values.push("prevB", bounds.getBottom());
}

void LayoutSupport::applyList(const Json& entries, const std::string& path) {
    // Each list counts from 0 and starts without a previous component, nested ones included.
    ListState list{.path = path};
    for (const auto& entry : entries)
        if (entry.is_object())
            applyEntry(entry, list);
}

void LayoutSupport::applyEntry(const Json& entry, ListState& list) {
    // The entry's own names end with it. What the next entry needs, the previous component and the
    // count, travels in the ListState.
    const NamedValues::Scope scope(context.namedValues);
    context.namedValues.push("i", list.count);
    definePrevious(list.previous);
    if (const auto* constants = member(entry, "constants"))
        for (const auto& group : *constants)
            for (const auto& [name, value] : group.items())
                context.namedValues.push(name, context.evaluateValue(value));

    // Tested after the constants, so that the condition can name them. A skipped entry changes
    // neither the count nor the previous component.
    if (const auto* condition = member(entry, "if"))
        if (context.evaluateValue(*condition) == 0)
            return;

    if (entry.contains("id")) {
        applyToIds(entry, list);
    } else if (const auto* grid = member(entry, "grid")) {
        std::vector<juce::Component*> items;
        for (const auto& id : expandIds(*grid))
            items.push_back(context.componentMap.find(list.path + '/' + id));
        placeGrid(entry, items, context);
    } else if (const auto* group = member(entry, "components")) {
        // A group without an id adds no level to the path; its entries are still children of the
        // same component.
        applyList(*group, list.path);
    }
}

void LayoutSupport::applyToIds(const Json& entry, ListState& list) {
    const auto expanded = entry.contains("macro") ? expandMacro(entry) : Json();
    // Only what applyToComponent reads comes from the macro. The ids, factory, order and
    // parentOrder are taken from the entry itself.
    const auto& keys = expanded.is_null() ? entry : expanded;
    const auto* holder = context.currentComponent;

    int index = 0;
    for (const auto& id : expandIds(entry.at("id"))) {
        createIfMissing(entry, list.path, id);
        list.previous = applyToComponent(keys, list.path + '/' + id, index++);

        if (list.previous != nullptr) {
            // One is added because JUCE takes 0 to mean that no order is set. Without an "order",
            // focus follows the sequence in the document.
            list.previous->setExplicitFocusOrder(entry.value("order", list.count) + 1);
            if (const auto* order = member(entry, "parentOrder"); order && holder)
                if (auto* above = holder->getParentComponent())
                    above->setExplicitFocusOrder(order->get<int>() + 1);
        }
        // The next id of the same entry must see this component as its previous one, while "i"
        // keeps the value it had at the start of the entry.
        definePrevious(list.previous);
        ++list.count;
    }
}

void LayoutSupport::createIfMissing(const Json& entry, const std::string& parentPath,
                                    const std::string& id) {
    const auto* factoryName = member(entry, "factory");
    if (factoryName == nullptr || !componentFactory)
        return;
    auto* parent = context.componentMap.find(parentPath);
    // A component that exists already, perhaps from an earlier pass, is used again.
    if (parent == nullptr || context.componentMap.find(parentPath + '/' + id) != nullptr)
        return;

    auto [made, belongsBehind] = componentFactory(asString(*factoryName));
    if (made == nullptr)
        return;

    // The array owns the component, as a JUCE parent does not own its children.
    auto& component = *createdComponents.add(std::move(made));
    parent->addAndMakeVisible(component);
    component.setName(id);
    if (belongsBehind)
        component.toBack();
    // The map was made before this component existed; it is added so that applyToComponent can
    // find it.
    context.componentMap.add(component);
}

juce::Component* LayoutSupport::applyToComponent(const Json& entry, const std::string& path,
                                                 int index) {
    auto* component = context.componentMap.find(path);
    if (component == nullptr) {
        if (!entry.value("optional", false))
            Logging::log("Can't find: " + juce::String(path), LogLevel::error);
        return nullptr;
    }

    // Relative paths now start at this component, and it is the holder for the entries of its own
    // list.
    const juce::ScopedValueSetter current(context.currentComponent, component);
    setTexts(*component, entry);
    if (const auto* properties = member(entry, "properties"))
        setProperties(*component, *properties);
    readGeometry(entry, index, context).applyTo(*component);

    if (const auto* visible = member(entry, "visible"))
        if (visible->is_boolean() || visible->is_string())
            component->setVisible(context.evaluateValue(*visible, index) != 0);

    // Children come after the geometry, so that parW and parH give the new size. parX, parY, parR
    // and parB still describe the owner.
    if (const auto* children = member(entry, "components")) {
        const NamedValues::Scope scope(context.namedValues);
        context.namedValues.push("parW", component->getWidth());
        context.namedValues.push("parH", component->getHeight());
        applyList(*children, path);
    }
    return component;
}

Json LayoutSupport::expandMacro(const Json& entry) const {
    // "knob(10, 20)" calls the macro knob with P1 = 10 and P2 = 20; the brackets may be left out.
    // An unknown macro leaves the entry as it is.
    const std::string_view call = asString(entry.at("macro"));
    const auto open = call.find('(');
    const auto macro = macros.find(trimmed(call.substr(0, open)));
    if (macro == macros.end())
        return entry;

    std::vector<std::string_view> arguments;
    if (open != call.npos) {
        const auto rest = call.substr(open + 1);
        // Empty arguments are dropped and do not take up a number.
        for (const auto argument : splitAtCommas(rest.substr(0, rest.find(')'))))
            if (!trimmed(argument).empty())
                arguments.push_back(trimmed(argument));
    }

    auto expanded = entry;
    // The macro's keys override those of the entry, except the id. Placeholders are replaced only
    // in strings at the top level, not inside nested lists or objects.
    for (const auto& [key, value] : macro->second->items())
        if (key != "id")
            expanded[key] =
                value.is_string() ? Json(withArguments(asString(value), arguments)) : value;
    return expanded;
}

} // namespace Kivo
