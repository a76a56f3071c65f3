/// A small subset of Markdown as a model of items that know their height for a width and draw
/// themselves: headings of three levels, list items with hanging indents, indentation, rules and
/// blank lines. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace Kivo {

struct MarkdownStyle {
    juce::Colour textColour = juce::Colours::white;
    juce::Colour heading1Colour = juce::Colours::white;
    juce::Colour heading2Colour = juce::Colours::white;
    juce::Colour heading3Colour = juce::Colours::white;
    juce::Colour ruleColour = juce::Colours::white;
    juce::Font font{juce::FontOptions()};
    float textHeight = 14.0f;
    float heading1Height = 30.0f;
    float heading2Height = 18.0f;
    float heading3Height = 16.0f;
    std::array<int, 3> spaceBefore{15, 10, 5}; ///< above headings of level 1, 2, 3
    std::array<int, 3> spaceAfter{15, 10, 5};
    float lineSpacing = 0.0f;
    float cornerRadius = 0.0f; ///< of the viewer's background
};

class MarkdownItem {
public:
    virtual ~MarkdownItem() = default;
    virtual void draw(juce::Graphics&, juce::Rectangle<float>) {}
    virtual int getHeight() const { return 0; }
    virtual int getWidth() const { return 0; }
    virtual juce::String getText() const { return {}; }
};

/// The whole text: items one below the other.
class MarkdownGroup final : public MarkdownItem {
public:
    MarkdownGroup(const MarkdownStyle& style, const juce::String& text, int width);

    void draw(juce::Graphics& g, juce::Rectangle<float> area) override;
    int getHeight() const override;
    int getWidth() const override { return width; }
    juce::String getText() const override;

    const std::vector<std::unique_ptr<MarkdownItem>>& getItems() const { return items; }

private:
    std::vector<std::unique_ptr<MarkdownItem>> items;
    int width;
};

/// A horizontal rule.
class MarkdownLine final : public MarkdownItem {
public:
    static constexpr int height = 15;
    MarkdownLine(const MarkdownStyle& style, int lineWidth)
        : colour(style.ruleColour), width(lineWidth) {}

    void draw(juce::Graphics& g, juce::Rectangle<float> area) override;
    int getHeight() const override { return height; }
    int getWidth() const override { return width; }
    juce::String getText() const override { return "\n\n"; }

private:
    juce::Colour colour;
    int width;
};

/// A blank line.
class MarkdownVSpace final : public MarkdownItem {
public:
    static constexpr int height = 15;
    int getHeight() const override { return height; }
    juce::String getText() const override { return "\n\n"; }
};

/// A heading, a paragraph line or a list item.
class MarkdownText final : public MarkdownItem {
public:
    static constexpr int minimumHeight = 15;

    MarkdownText(const MarkdownStyle& style, const juce::String& line, int width,
                 const MarkdownItem* previous);

    void draw(juce::Graphics& g, juce::Rectangle<float> area) override;
    int getHeight() const override;
    int getWidth() const override { return width; }
    juce::String getText() const override { return plainText + "\n"; }

    int getIndent() const { return indent; }
    int getMarkerWidth() const { return markerWidth; }
    int getSpaceBefore() const { return spaceBefore; }
    const juce::TextLayout& getTextLayout() const { return textLayout; }

private:
    juce::TextLayout markerLayout, textLayout;
    juce::String plainText;
    int width, spaceBefore = 0, spaceAfter = 0, markerWidth = 0, indent = 0;
};

/// Drops every "\r" first.
std::unique_ptr<MarkdownGroup> parseMarkdown(const MarkdownStyle& style, const juce::String& text,
                                             int width);

/// Shows a Markdown text in a viewport that scrolls vertically.
class MarkdownViewerComponent : public juce::Viewport {
public:
    using Style = MarkdownStyle;
    enum ColourIds { backgroundColourId = 0x51000102 };
    static constexpr int scrollBarThickness = 12;

    class Content final : public juce::Component {
    public:
        void rebuild(int width);
        void paint(juce::Graphics& g) override;

        int margin = 20;
        Style style;
        juce::String text;
        std::unique_ptr<MarkdownGroup> model;
    };

    explicit MarkdownViewerComponent(const juce::String& text = {});

    void setText(const juce::String& newText);
    void setStyle(const Style& newStyle);
    const Content& getContent() const { return content; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /// The position from 0 at the top to 1 at the bottom; 0 when everything fits.
    std::function<void(double)> onScroll;

private:
    void rebuild();

    Content content;
};

} // namespace Kivo
