/// One page of the gallery: named components, placed by a layout document. For the message thread.
///
/// To add a sheet, write `make<Name>Sheet` in a file of sheets/ and give it a row in Sheets.inc.
#pragma once

#include "ui/graphics/Colours.h"
#include "ui/layout/LayoutSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

namespace Kivo::gallery {

class Sheet : public juce::Component {
public:
    static constexpr int sheetWidth = 1100, sheetHeight = 720;

    /// The document also sees "constants.json", and the macro "above(id)" that places a heading.
    explicit Sheet(juce::String layoutDocument);

    /// Makes a child, which the document knows by `id`.
    template <typename T, typename... Arguments>
    T& add(const juce::String& id, Arguments&&... arguments) {
        return adopt(id, std::make_unique<T>(std::forward<Arguments>(arguments)...));
    }

    template <typename T>
    T& adopt(const juce::String& id, std::unique_ptr<T> child) {
        auto& added = *child;
        keep(id, std::move(child));
        return added;
    }

    /// A child that only paints.
    using Painter = std::function<void(juce::Graphics&, juce::Component&)>;
    juce::Component& addPicture(const juce::String& id, Painter painter);

    juce::Component& addHeading(const juce::String& id, const juce::String& text);

    /// Puts a caption under a child, `drop` pixels lower for a child that draws its own name
    /// below itself; the document need not place it.
    void label(const juce::String& id, const juce::String& text, int drop = 0) {
        captions[id] = {text, drop};
    }
    /// Captions for several children, each under its id.
    void label(std::initializer_list<std::pair<const char*, const char*>> captionsById) {
        for (const auto& [id, text] : captionsById)
            label(id, text);
    }

    void paint(juce::Graphics& g) override;
    void resized() override;

    /// Runs once the sheet is skinned and laid out: the time to open a dialog or a menu.
    std::function<void()> onShown;

private:
    void keep(const juce::String& id, std::unique_ptr<juce::Component> child);

    const juce::String document;
    struct Caption {
        juce::String text;
        int drop = 0;
    };
    std::map<juce::String, Caption> captions;   ///< by id
    juce::OwnedArray<juce::Component> children; ///< deleted from the newest to the oldest
    LayoutSupport layout{*this};
};

/// Draws a caption as the sheets set theirs.
void drawCaption(juce::Graphics& g, const juce::Component& component, const juce::String& text,
                 juce::Rectangle<int> area);

#define SHEET(Name) std::unique_ptr<Sheet> make##Name##Sheet();
#include "gallery/Sheets.inc"
#undef SHEET

} // namespace Kivo::gallery
