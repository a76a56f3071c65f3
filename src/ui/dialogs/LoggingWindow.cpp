/*
 * Shows the entries of a `Logging` object in a window of its own, with a bar to clear the list and
 * to save a support text to the desktop. `refresh` copies new entries that pass the clear time and
 * the least level into `shown`, and the content's list then reads its rows from there. The window
 * takes its bounds and level from a JSON file when it is made, and writes the bounds back on
 * destruction. `getLogWindow` builds the style from a component and gets the window through the
 * `Logging` singleton.
 */
#include "ui/dialogs/LoggingWindow.h"

#include "base/files/Files.h"
#include "base/files/JsonFile.h"
#include "base/files/Paths.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/LookAndFeel.h"

namespace Kivo {
namespace {

const juce::Colour windowColour{0xffff7f50}, listColour{0xff13161b}, buttonText{0xffacbdd5};
/// Dark enough under the buttons' light text to read, and lighter than the bar around them.
const juce::Colour buttonFill{0xff2b313a};
constexpr int barHeight = 40, barInset = 5, buttonInset = 2; // pixels
constexpr int clearWidth = 60, saveWidth = 120;              // pixels
constexpr int listOutline = 4;                               // pixels
constexpr int minimumSide = 200, displayMargin = 100;        // pixels
constexpr int defaultWidth = 600, defaultHeight = 800;       // pixels
constexpr float rowCorner = 3.0f;
constexpr float rowHighlightGap = 1.5f; // pixels, above and below a row's highlight
constexpr int rowTextInset = 4;         // pixels, on each side of a row's text
constexpr const char* positionKey = "/window_pos";
constexpr const char* levelKey = "/log_level";

struct LevelColours {
    juce::Colour highlight, text;
};

/// By level; a level outside the table looks like the plain one.
LevelColours coloursFor(LogLevel level) {
    using juce::Colour;
    namespace Colours = juce::Colours;
    switch (level) {
    case LogLevel::debug:
        return {Colour(0xffebfd5a), Colours::black};
    case LogLevel::info:
        return {Colour(0xff43a047), Colours::white};
    case LogLevel::warning:
        return {Colour(0xffecbf54), Colours::black};
    case LogLevel::error:
        return {Colour(0xfffc5454), Colours::black};
    case LogLevel::normal:
        break;
    }
    // The transparent highlight makes `paintListBoxItem` draw no box behind the text.
    return {Colours::transparentBlack, Colours::white};
}

juce::String rowText(const Logging::Entry& entry) {
    std::tm local{};
    localtime_r(&entry.time, &local);
    // "%T" needs eight characters and the closing null, as in "14:05:09"; the date is not shown.
    char time[16];
    std::strftime(time, sizeof(time), "%T", &local);
    return juce::String(time) + " - " + entry.text;
}

// Gives an object whatever the file holds, because the callers look up and set keys, which fails
// on an array or a plain value. A file that is missing or unreadable counts as empty settings.
Json readSettings() {
    auto read = readJsonFile(LoggingWindow::getSettingsFile());
    return read && read->is_object() ? *read : Json::object();
}

/// A text button of the bar. Both share one font that fits the longer text: the look's button
/// text would otherwise shrink "Save to Desktop", and only it, to a fraction of "Clear".
class BarButton final : public juce::TextButton {
public:
    using TextButton::TextButton;

    /// The look's button font, made smaller where a text of the bar would not fit its button.
    static juce::Font fontFitting(std::initializer_list<BarButton*> buttons) {
        // The first button supplies the starting font, so the list must not be empty.
        auto font = (*buttons.begin())
                        ->getLookAndFeel()
                        .getTextButtonFont(**buttons.begin(), (*buttons.begin())->getHeight());
        for (auto* button : buttons) {
            const float room = static_cast<float>(button->getWidth() - 2 * textInset);
            const float width =
                juce::GlyphArrangement::getStringWidth(font, button->getButtonText());
            // The font only ever shrinks, so a text that fitted earlier still fits after a later
            // button. A text 130 pixels wide with 104 of room takes a 15-pixel font down to 12.
            // Without the check on `room`, a button not yet laid out would give a height of zero
            // or less.
            if (width > room && room > 0.0f)
                font = font.withHeight(font.getHeight() * room / width);
        }
        return font;
    }

    // The look draws only the background. The text is drawn here, because the look would pick a
    // font for each button by itself and the shared one would have no effect.
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override {
        getLookAndFeel().drawButtonBackground(g, *this, findColour(buttonColourId), isHighlighted,
                                              isDown);
        g.setColour(findColour(getToggleState() ? textColourOnId : textColourOffId));
        g.setFont(font);
        g.drawText(getButtonText(), getLocalBounds().reduced(textInset, 0),
                   juce::Justification::centred, true);
    }

    // A placeholder until `Content::resized` sets the shared font.
    juce::Font font{juce::FontOptions()};

    static constexpr int textInset = 6; // pixels on either side
};

} // namespace

// The bar and the list. It keeps no entries of its own: rows are read from the window's `shown`
// whenever the list asks, so `update` must follow each change there.
class LoggingWindow::Content final : public juce::Component, private juce::ListBoxModel {
public:
    explicit Content(LoggingWindow& owner) : window(owner) {
        list.setModel(this);
        list.setOpaque(true);
        list.setRowHeight(window.style.textHeight);
        list.setOutlineThickness(listOutline);
        list.setColour(juce::ListBox::backgroundColourId, listColour);
        list.setColour(juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
        for (auto* button : {&clearButton, &saveButton}) {
            button->setColour(juce::TextButton::textColourOffId, buttonText);
            button->setColour(juce::TextButton::textColourOnId, buttonText);
            button->setColour(juce::TextButton::buttonColourId, buttonFill);
            addAndMakeVisible(button);
        }
        clearButton.onClick = [this] { window.clear(); };
        saveButton.onClick = [this] { window.saveSupportInfo(); };
        addAndMakeVisible(list);
    }

    void update() {
        // The list has to learn the new row count first, or it could not scroll to a row just
        // added.
        list.updateContent();
        list.scrollToEnsureRowIsOnscreen(window.getNumShown() - 1);
        list.repaint();
    }

    void paint(juce::Graphics& g) override {
        g.fillAll(listColour.overlaidWith(juce::Colours::white.withAlpha(0.05f)));
    }

    void resized() override {
        auto area = getLocalBounds();
        auto bar = area.removeFromTop(std::min(barHeight, area.getHeight())).reduced(barInset);
        clearButton.setBounds(bar.removeFromLeft(clearWidth).reduced(buttonInset));
        saveButton.setBounds(bar.removeFromRight(saveWidth).reduced(buttonInset));
        // After both `setBounds` calls, since the fitting reads the buttons' sizes. With a full
        // bar, "Clear" is 60 - 2 * 2 = 56 pixels wide, which leaves 44 for its text after the
        // insets.
        clearButton.font = saveButton.font = BarButton::fontFitting({&clearButton, &saveButton});
        list.setBounds(area);
    }

    // The shared font comes from the look, so a new look needs the fitting done again.
    void lookAndFeelChanged() override { resized(); }

    int getNumRows() override { return window.getNumShown(); }

    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool) override {
        // A list box may also ask for rows past the last one, to fill the space below.
        if (!juce::isPositiveAndBelow(row, window.getNumShown()))
            return;
        const auto text = window.getRowText(row);
        const auto colours = coloursFor(window.shown[static_cast<size_t>(row)].level);
        const auto& font = window.style.font;
        g.setFont(font);
        // The box hugs the text, not the row: a text 100 pixels wide in a row 20 high gets a box
        // of 108 by 17, with the text starting 4 pixels in.
        if (!colours.highlight.isTransparent()) {
            g.setColour(colours.highlight);
            g.fillRoundedRectangle(
                0.0f, rowHighlightGap,
                std::max(0.0f, juce::GlyphArrangement::getStringWidth(font, text) +
                                   2.0f * static_cast<float>(rowTextInset)),
                std::max(0.0f, static_cast<float>(height) - 2.0f * rowHighlightGap), rowCorner);
        }
        g.setColour(colours.text);
        g.drawText(text, rowTextInset, 0, width - 2 * rowTextInset, height,
                   juce::Justification::centredLeft, true);
    }

    juce::String getNameForRow(int row) override { return window.getRowText(row); }

private:
    LoggingWindow& window;
    juce::ListBox list;
    BarButton clearButton{"Clear"}, saveButton{"Save to Desktop"};
};

juce::File LoggingWindow::getSettingsFile() {
    // The settings are kept apart by the name of the running binary: "My Synth.exe" gives
    // "logging_window_My_Synth.json".
    const auto program = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                             .getFileNameWithoutExtension()
                             .replaceCharacter(' ', '_');
    return Paths::stateFolder().getChildFile("logging_window_" + program + ".json");
}

LoggingWindow::LoggingWindow(Logging& owner, Style windowStyle)
    : DocumentWindow("Kivo logging window", windowColour, closeButton, true), logging(owner),
      style(std::move(windowStyle)) {
    // Without a factory the pointer stays null, and the window uses the look it would have anyway.
    if (style.lookAndFeelFactory)
        ownLookAndFeel = style.lookAndFeelFactory();
    content = std::make_unique<Content>(*this);
    setUsingNativeTitleBar(true);
    setLookAndFeel(ownLookAndFeel.get());
    // The window must not delete the content, which `content` owns, nor take its size from it.
    setContentNonOwned(content.get(), false);
    setResizable(true, true);

    const auto settings = readSettings();
    const auto position = settings.value(positionKey, Json());
    // A position of another type than text is passed on as an empty one, which leads to the
    // default bounds.
    restoreBounds(position.is_string() ? juce::String(position.get<std::string>())
                                       : juce::String());
    const auto level = settings.value(levelKey, Json());
    // Set before `refresh`, which filters entries as it copies them and does not look at them
    // again.
    minimumLevel = level.is_number() ? level.get<int>() : 0;
    refresh();
}

LoggingWindow::~LoggingWindow() {
    // The window has to let go of the look before `ownLookAndFeel` is destroyed with the other
    // members.
    setLookAndFeel(nullptr);
    if (saveBounds) {
        // Read afresh, so that only the position changes and the other keys, such as the level,
        // survive.
        auto settings = readSettings();
        settings[positionKey] = getWindowStateAsString().toStdString();
        const auto text = juce::String(settings.dump(4)).replace("\n", "\r\n");
        const auto file = getSettingsFile();
        if (createFolders(file.getParentDirectory().getFullPathName()))
            (void)writeFileSafely(file, text.toStdString());
    }
    // The window drops its pointer to the content before the content is deleted.
    clearContentComponent();
    content.reset();
}

void LoggingWindow::restoreBounds(const juce::String& state) {
    auto tokens = juce::StringArray::fromTokens(state, true);
    tokens.removeEmptyStrings();
    tokens.trim();
    // A leading "fs" marks a full-screen window. It is dropped, so "fs 50 60 640 480" opens as a
    // normal window of 640 by 480 at 50, 60.
    if (tokens[0] == "fs")
        tokens.remove(0);
    // Tokens that are missing read as 0, so an empty state has no width and gets the default
    // bounds below.
    juce::Rectangle bounds(tokens[0].getIntValue(), tokens[1].getIntValue(),
                           tokens[2].getIntValue(), tokens[3].getIntValue());
    if (bounds.getWidth() < minimumSide || bounds.getHeight() < minimumSide)
        bounds = {displayMargin, displayMargin, defaultWidth, defaultHeight};

    // The window must lie wholly within one display, measured in the window's own scaled units. At
    // scale 2, a display area of 3840 by 2160 counts as 1920 by 1080; a window 600 wide at x 1500
    // would end at 2100, so it moves to 100, 100 from the primary display's corner with the
    // default size.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    bool inside = false;
    for (const auto& display : displays.displays)
        inside = inside || (display.userArea.toFloat() / style.scale).contains(bounds.toFloat());
    if (const auto* primary = displays.getPrimaryDisplay(); !inside && primary != nullptr) {
        const auto area = (primary->userArea.toFloat() / style.scale).toNearestInt();
        bounds = {area.getX() + displayMargin, area.getY() + displayMargin, defaultWidth,
                  defaultHeight};
    }
    setBounds(bounds);
}

void LoggingWindow::visibilityChanged() {
    DocumentWindow::visibilityChanged();
    // The destructor writes the bounds only once this is set, so building a window without showing
    // it leaves the stored position alone.
    saveBounds = true;
}

float LoggingWindow::getDesktopScaleFactor() const {
    // The window's units are multiplied by `style.scale` on the screen, which is why
    // `restoreBounds` divides the display areas by it.
    return style.scale * juce::Desktop::getInstance().getGlobalScaleFactor();
}

void LoggingWindow::refresh() {
    // The log only grows, so only what came since the last refresh is copied, not the whole
    // list for every line logged.
    auto fresh = logging.getEntries(entriesRead);
    // Counts entries read, not entries shown: of 10 new ones with 3 below the least level, `shown`
    // gains 7 and this gains 10. It is the index at which the next refresh starts.
    entriesRead += fresh.size();
    for (auto& entry : fresh)
        if (entry.time >= clearTime && static_cast<int>(entry.level) >= minimumLevel)
            shown.push_back(std::move(entry));
    if (content != nullptr)
        content->update();
}

void LoggingWindow::clear() {
    // Reading starts over at the first entry, and this time keeps the older ones out. It counts
    // whole seconds, so the filter lets its own second through; otherwise a line logged right
    // after the clear could be lost.
    clearTime = std::time(nullptr);
    shown.clear();
    entriesRead = 0;
    refresh();
}

void LoggingWindow::saveSupportInfo() {
    // Depends on the wording of the window's name: "Kivo Lumar logging window" gives "Kivo Lumar
    // Support Info.txt".
    const auto name = getName().replace("logging window", "Support Info") + ".txt";
    const auto file =
        juce::File::getSpecialLocation(juce::File::userDesktopDirectory).getChildFile(name);
    // Line ends are first made plain "\n"; otherwise a "\r\n" already in the text would become
    // "\r\r\n".
    const auto text =
        logging.getSupportInfo().replace("\r\n", "\n").replace("\n", "\r\n").toStdString();
    // A desktop without its folder yet still gets the file the user asked for.
    if (createFolders(file.getParentDirectory().getFullPathName()))
        (void)writeFileSafely(file, text);
    refresh();
}

juce::String LoggingWindow::getRowText(int row) const {
    return juce::isPositiveAndBelow(row, getNumShown()) ? rowText(shown[static_cast<size_t>(row)])
                                                        : juce::String();
}

juce::Component* getLogWindow(juce::Component& component) {
    constexpr float fontShare = 0.8f; // of a row's height
    LoggingWindow::Style style;
    style.scale = juce::Component::getApproximateScaleFactorForComponent(&component);
    // A row 20 pixels high gets a 16-pixel font.
    style.font =
        getFontFor(component, FontWeight::medium, fontShare * static_cast<float>(style.textHeight));
    style.lookAndFeelFactory = [] { return std::make_unique<LookAndFeel>(); };

    auto& logging = *Logging::getInstance();
    // The factory holds the local `style` by reference and moves out of it, so it must run before
    // this function returns, and only once. The cast throws if the window is of another type.
    auto& window = dynamic_cast<LoggingWindow&>(logging.getWindow(
        [&] { return std::make_unique<LoggingWindow>(logging, std::move(style)); }));
    window.setName("Kivo Lumar logging window");
    return &window;
}

} // namespace Kivo
