/*
 * Turns Markdown text into a column of laid-out items and shows it in a scrolling view. A text
 * goes line by line through the helper tests into a MarkdownGroup, whose items fix their layouts
 * and colours for one width when they are made. A new text, style or width therefore means a new
 * group: setText(), setStyle() and resized() all end in Content::rebuild(), which replaces the
 * model and sizes the content from it. Painting and the accessibility value only read that model.
 */
#include "ui/views/Markdown.h"

namespace Kivo {
namespace {

constexpr int minimumLayoutWidth = 200; // pixels, before the margins
constexpr int listMarkerWidth = 14;     // pixels
constexpr int indentStep = 7;           // pixels per space of leading white space
constexpr int tabSpaces = 4;
constexpr int minimumTextWidth = 80; // pixels that a deep indent leaves to the text

bool isRule(const juce::String& line) {
    return line.startsWith("***") || line.startsWith("---") || line.startsWith("___");
}

// A bullet counts only with a space behind it, so "-5" is plain text, while a leading digit is
// enough by itself.
bool isListItem(const juce::String& line) {
    const auto trimmed = line.trimCharactersAtStart("\t ").trimCharactersAtEnd("\t ");
    if (trimmed.isEmpty())
        return false;
    const auto first = trimmed[0];
    return ((first == '*' || first == '-' || first == '+') && trimmed[1] == ' ') ||
           juce::CharacterFunctions::isDigit(first);
}

// The space after the hashes tells the levels apart: "## Mix" does not start with "# ". Four
// hashes match no level and give 0, as does an indented heading.
int headingLevel(const juce::String& line) {
    for (int level = 3; level >= 1; --level)
        if (line.startsWith(juce::String::repeatedString("#", level) + " "))
            return level;
    return 0;
}

int leadingWhiteSpace(const juce::String& line) {
    int count = 0;
    for (auto c : line) {
        if (c == '\t')
            count += tabSpaces;
        else if (c == ' ')
            count += 1;
        else
            break;
    }
    return count;
}

juce::String trimmed(const juce::String& text, const char* characters) {
    return text.trimCharactersAtStart(characters).trimCharactersAtEnd(characters);
}

juce::String withoutMarker(const juce::String& text) {
    return text.fromFirstOccurrenceOf(" ", false, false);
}

} // namespace

MarkdownGroup::MarkdownGroup(const MarkdownStyle& style, const juce::String& text, int groupWidth)
    : width(groupWidth) {
    // The plain first item has no height and no text. It makes items.back() valid for the first
    // line, and as it is no MarkdownText, that line inherits no indent.
    items.push_back(std::make_unique<MarkdownItem>());
    for (const auto& line : juce::StringArray::fromTokens(text, "\n", "")) {
        if (isRule(line))
            items.push_back(std::make_unique<MarkdownLine>(style, width));
        else if (line.trim().isEmpty())
            items.push_back(std::make_unique<MarkdownVSpace>());
        else
            items.push_back(std::make_unique<MarkdownText>(style, line, width, items.back().get()));
    }
}

void MarkdownGroup::draw(juce::Graphics& g, juce::Rectangle<float> area) {
    for (auto& item : items) {
        const float height = std::min(static_cast<float>(item->getHeight()), area.getHeight());
        item->draw(g, area.removeFromTop(height));
    }
}

int MarkdownGroup::getHeight() const {
    int height = 0;
    for (const auto& item : items)
        height += item->getHeight();
    return height;
}

juce::String MarkdownGroup::getText() const {
    juce::String text;
    for (const auto& item : items)
        text += item->getText();
    return text;
}

void MarkdownLine::draw(juce::Graphics& g, juce::Rectangle<float> area) {
    g.setColour(colour);
    g.fillRect(area.getX(),
               static_cast<float>(static_cast<int>(area.getY() + area.getHeight() / 2)),
               area.getWidth(), 1.0f);
}

MarkdownText::MarkdownText(const MarkdownStyle& style, const juce::String& line, int textWidth,
                           const MarkdownItem* previous)
    : width(textWidth) {
    const bool listItem = isListItem(line);
    // A line right below a text line takes over its indent and marker column unless it is a list
    // item itself, so the continuation of an item stands under the item's text. A blank line or a
    // rule in between ends this.
    if (const auto* above = dynamic_cast<const MarkdownText*>(previous); above && !listItem) {
        markerWidth = above->markerWidth;
        indent = above->indent;
    } else {
        markerWidth = listItem ? listMarkerWidth : 0;
        // A list item counts as two spaces deeper: "- a" is indented by 7 * 2 = 14 pixels and its
        // text starts at 28, behind the marker column.
        indent = indentStep * (leadingWhiteSpace(line) + (listItem ? 2 : 0));
        // Leading white space in a text from a server can reach past the width; the text keeps
        // room to be read.
        const int room = std::min(width, minimumTextWidth);
        // At width 160 a list item gets at most 160 - 14 - 80 = 66 pixels, so 30 leading spaces,
        // which ask for 224, end at 66. The inner max gives 0 when the width has no room for an
        // indent.
        indent = std::min(indent, std::max(0, width - markerWidth - room));
    }

    const int level = headingLevel(line);
    if (level > 0) {
        spaceBefore = style.spaceBefore[static_cast<size_t>(level - 1)];
        spaceAfter = style.spaceAfter[static_cast<size_t>(level - 1)];
    }

    auto shown = line;
    if (listItem) {
        const auto body = trimmed(line, "\t ");
        auto marker = body.upToFirstOccurrenceOf(" ", false, false);
        // Numbers and "+" are shown as written. The bullet is spelled in UTF-8 bytes and has to
        // pass through fromUTF8(), because String's plain char constructor expects ASCII.
        if (marker == "*" || marker == "-")
            marker = juce::String::fromUTF8("\xe2\x80\xa2");
        juce::AttributedString markerText;
        markerText.setJustification(juce::Justification::left);
        markerText.setLineSpacing(style.lineSpacing);
        markerText.append(marker, style.font.withHeight(style.textHeight), style.textColour);
        markerLayout.createLayout(markerText, static_cast<float>(markerWidth));
        shown = withoutMarker(body);
    }

    juce::AttributedString text;
    text.setJustification(juce::Justification::horizontallyJustified);
    text.setLineSpacing(style.lineSpacing);
    text.setWordWrap(juce::AttributedString::byWord);
    if (level > 0) {
        const float heights[] = {style.heading1Height, style.heading2Height, style.heading3Height};
        const juce::Colour colours[] = {style.heading1Colour, style.heading2Colour,
                                        style.heading3Colour};
        text.append(trimmed(shown, "# "), style.font.withHeight(heights[level - 1]),
                    colours[level - 1]);
    } else {
        text.append(trimmed(shown, "\t "), style.font.withHeight(style.textHeight),
                    style.textColour);
    }
    textLayout.createLayout(text, static_cast<float>(std::max(1, width - (indent + markerWidth))));

    plainText = level > 0 ? trimmed(line, "# ") : trimmed(line, "\t ");
    if (isListItem(plainText))
        plainText = withoutMarker(plainText);
}

int MarkdownText::getHeight() const {
    return std::max(static_cast<int>(textLayout.getHeight()), minimumHeight) + spaceBefore +
           spaceAfter;
}

void MarkdownText::draw(juce::Graphics& g, juce::Rectangle<float> area) {
    area.removeFromLeft(std::min(static_cast<float>(indent), area.getWidth()));
    area.removeFromTop(std::min(static_cast<float>(spaceBefore), area.getHeight()));
    area.removeFromBottom(std::min(static_cast<float>(spaceAfter), area.getHeight()));
    // The column is also removed for continuation lines, whose marker layout is empty; otherwise
    // their text would start to the left of the item's text.
    if (markerWidth > 0)
        markerLayout.draw(
            g, area.removeFromLeft(std::min(static_cast<float>(markerWidth), area.getWidth())));
    textLayout.draw(g, area);
}

std::unique_ptr<MarkdownGroup> parseMarkdown(const MarkdownStyle& style, const juce::String& text,
                                             int width) {
    // A "\r" left at the end of a line would shield the blanks before it from trimmed() and get
    // into the plain text.
    return std::make_unique<MarkdownGroup>(style, text.removeCharacters("\r"), width);
}

void MarkdownViewerComponent::Content::rebuild(int width) {
    // With a margin of 20, a width of 200 or less is laid out at 160 and the content stays 200
    // wide.
    const int layoutWidth = std::max(width, minimumLayoutWidth) - 2 * margin;
    model = parseMarkdown(style, text, layoutWidth);
    setSize(model->getWidth() + 2 * margin, model->getHeight() + 2 * margin);
    repaint();
}

void MarkdownViewerComponent::Content::paint(juce::Graphics& g) {
    if (model == nullptr)
        return;
    const auto area = getLocalBounds().reduced(margin);
    g.reduceClipRegion(area);
    model->draw(g, area.toFloat());
}

MarkdownViewerComponent::MarkdownViewerComponent(const juce::String& text) {
    setColour(backgroundColourId, juce::Colours::black.withAlpha(0.5f));
    setScrollBarsShown(true, false);
    setScrollBarThickness(scrollBarThickness);
    content.setWantsKeyboardFocus(false);
    setWantsKeyboardFocus(true);
    content.text = text;
    setViewedComponent(&content, false);
    rebuild();
}

void MarkdownViewerComponent::setText(const juce::String& newText) {
    content.text = newText;
    rebuild();
}

void MarkdownViewerComponent::setStyle(const Style& newStyle) {
    content.style = newStyle;
    // Colours and fonts sit in the finished layouts, so even a new colour needs a rebuild and not
    // just a repaint.
    rebuild();
}

void MarkdownViewerComponent::rebuild() {
    // The bar's thickness is taken off even while no bar shows, so the wrapping does not depend on
    // the height it produces.
    content.rebuild(getWidth() - getScrollBarThickness());
}

void MarkdownViewerComponent::resized() {
    // Goes first, so that the base class sets its bars and visible area from the new content size.
    rebuild();
    Viewport::resized();
}

void MarkdownViewerComponent::paint(juce::Graphics& g) {
    g.setColour(findColour(backgroundColourId));
    if (content.style.cornerRadius > 0.0f)
        g.fillRoundedRectangle(getLocalBounds().toFloat(), content.style.cornerRadius);
    else
        g.fillAll();
}

void MarkdownViewerComponent::visibleAreaChanged(const juce::Rectangle<int>&) {
    if (!onScroll)
        return;
    const auto& bar = getVerticalScrollBar();
    // The range start can go no further than the limit minus the size: content of 1000 in a view
    // of 250 leaves 750, so a start of 375 gives 0.5.
    const double room = bar.getMaximumRangeLimit() - bar.getCurrentRangeSize();
    onScroll(room > 0.0 ? bar.getCurrentRangeStart() / room : 0.0);
}

std::unique_ptr<juce::AccessibilityHandler> MarkdownViewerComponent::createAccessibilityHandler() {
    struct Value final : juce::AccessibilityTextValueInterface {
        explicit Value(const Content& shown) : content(shown) {}
        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override {
            // Goes through the content at each call, since rebuild() destroys the old group and a
            // kept pointer to it would dangle.
            return content.model != nullptr ? content.model->getText() : juce::String();
        }
        void setValueAsString(const juce::String&) override {}
        const Content& content;
    };
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::staticText, juce::AccessibilityActions(),
        juce::AccessibilityHandler::Interfaces{std::make_unique<Value>(content)});
}

} // namespace Kivo
