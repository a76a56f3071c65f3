/*
 * Builds a message dialog on top of `Modal`: a text with highlighted words, a column of extra
 * components, a footnote and a row of buttons. `setup` only stores the texts and the handler;
 * `layout` turns them into children and a panel size, and `resized` then places the column from
 * the top down. `showIn` runs `layout` before the base shows the panel, and a resized parent runs
 * it again. A click passes the button's index to `resultHandler`.
 */
#include "ui/dialogs/ModalDialog.h"

#include "ui/graphics/Fonts.h"

namespace Kivo {
namespace {

constexpr int headerHeight = 40, buttonRowHeight = 35;          // pixels
constexpr int buttonSpace = 95, noButtonSpace = 60;             // below the message, pixels
constexpr int messageReserve = 75, noButtonMessageReserve = 40; // of the parent's height, pixels
constexpr int extraWidth = 268, progressHeight = 32;            // pixels
constexpr float messageFontHeight = 28.0f, footnoteFontHeight = 16.0f;
const juce::Colour messageColour{0xfff5f5f5}, highlightColour{0xff1ab188};

} // namespace

// Takes its colours from the modal around it, or from the defaults when it stands outside one. A
// look-and-feel without the modal methods draws nothing.
void ModalDialog::DialogButton::paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) {
    auto* look = dynamic_cast<Modal::LookAndFeelMethods*>(&getLookAndFeel());
    if (look == nullptr)
        return;
    auto* modal = findParentComponentOfClass<Modal>();
    const ModalPanelLook panel =
        modal != nullptr
            ? ModalPanelLook{modal->backgroundColour, modal->accentColour,
                             modal->getWrapper().cornerSize}
            : ModalPanelLook{juce::Colour(Modal::defaultBackground),
                             juce::Colour(Modal::defaultAccent), Modal::defaultCornerSize};
    look->drawDialogButton(g, *this, panel, isHighlighted, isDown, iconName);
}

ModalDialog::ModalDialog() {
    // `Modal` reads the height of the button row from the first button, so that one needs a size
    // up front.
    dialogButtons[0].setSize(extraWidth, buttonRowHeight);
    for (int i = 0; i < maxButtons; ++i)
        dialogButtons[static_cast<size_t>(i)].onClick = [this, i] {
            // A copy, because the handler may release the dialog and so the original.
            if (auto handler = resultHandler)
                handler(i);
        };
}

ModalDialog::ModalDialog(const juce::String& newTitle, const juce::String& newMessage,
                         const juce::StringArray& names)
    : ModalDialog() {
    setup(newTitle, newMessage, names, nullptr);
}

ModalDialog::~ModalDialog() {
    clearComponents();
}

// Buttons and panel size follow at the next `layout`. The handler has to call `close` itself,
// since a click does nothing but call it.
void ModalDialog::setup(const juce::String& newTitle, const juce::String& newMessage,
                        const juce::StringArray& names, std::function<void(int)> handler) {
    title = newTitle.trim();
    message = newMessage.trim();
    buttonNames = names;
    buttonNames.trim();
    resultHandler = std::move(handler);
    setTitle(title + " " + message);
}

// Replaces a handler given to `setup`. A click closes the dialog, clears the handler and then
// reports the index, in that order because the callback may delete the dialog. A direct `close`
// reports nothing.
void ModalDialog::show(juce::Component& parentToCover, std::function<void(int)> onResult) {
    resultHandler = [this, onResult = std::move(onResult)](int index) mutable {
        // Runs as a copy, so that nothing of the dialog is touched once the owner has heard.
        auto callback = std::move(onResult);
        close();
        resultHandler = nullptr;
        if (callback)
            callback(index);
    };
    showIn(parentToCover);
}

void ModalDialog::showIn(juce::Component& parentToCover) {
    setName(title);
    setDescription(message);
    setParentToCover(parentToCover); // which `layout` measures
    // Set before `layout`, which measures the message in this look's font. `close` resets it, so
    // the dialog does not hold on to the parent's look.
    setLookAndFeel(&parentToCover.getLookAndFeel());
    layout();
    Modal::showIn(parentToCover);
    // The base has just focused the panel; the first enabled extra that wants the keyboard takes
    // over.
    for (const auto& extra : components)
        if (extra.component->getWantsKeyboardFocus() && extra.component->isEnabled()) {
            extra.component->grabKeyboardFocus();
            break;
        }
}

void ModalDialog::close() {
    Modal::close();
    setLookAndFeel(nullptr);
}

void ModalDialog::layout() {
    if (onBeforeLayout)
        onBeforeLayout();

    // Counted after the hook has run, so that the hook can still change what is laid out.
    const int count = numButtons();
    buttons.clear();
    // Deletes nothing, but a child that is neither a listed extra nor a button does not come back.
    removeAllChildren();
    for (const auto& extra : components)
        addAndMakeVisible(extra.component);
    for (int i = 0; i < count; ++i) {
        auto& button = dialogButtons[static_cast<size_t>(i)];
        button.setButtonText(buttonNames[i]);
        button.setEnabled(true);
        addAndMakeVisible(button);
        addButton(&button);
    }
    setName(title);

    messageLayout = {};
    if (message.isNotEmpty()) {
        juce::AttributedString text;
        text.setJustification(juce::Justification::left);
        text.setWordWrap(juce::AttributedString::byWord);
        const auto font = getLookAndFeel().getPopupMenuFont().withHeight(messageFontHeight);
        juce::StringArray tokens;
        // Asterisks switch the colour: "Delete *old* files" splits into "Delete ", "old" and "
        // files", and the odd index 1 is highlighted. Asterisks inside double quotes do not split.
        tokens.addTokens(message, "*", "\"");
        for (int k = 0; k < tokens.size(); ++k)
            text.append(tokens[k], font, k % 2 == 0 ? messageColour : highlightColour);

        const auto* covered = getParentToCover();
        const int parentWidth = covered != nullptr ? covered->getWidth() : 0;
        const int parentHeight = covered != nullptr ? covered->getHeight() : 0;
        const int reserve = count > 0 ? messageReserve : noButtonMessageReserve;
        // Leaves two margins on each side: with a `margin.x` of 40, a parent 800 wide wraps the
        // text at 640. The floor of 1 covers a tiny or absent parent.
        messageLayout.createLayout(
            text, static_cast<float>(std::max(1, parentWidth - 4 * margin.x)),
            static_cast<float>(std::max(1, parentHeight - 4 * margin.y - reserve)));
    }

    int widest = 0, extraHeight = 0;
    for (const auto& extra : components) {
        widest = std::max(widest, extra.component->getWidth());
        extraHeight += extra.component->getHeight();
    }
    const bool hasMessage = message.isNotEmpty();
    const int textWidth = hasMessage ? static_cast<int>(messageLayout.getWidth()) : 0;
    const int textHeight = hasMessage ? static_cast<int>(messageLayout.getHeight()) : 0;
    setSize(std::max(widest, textWidth) + 2 * margin.x,
            extraHeight + (count > 0 ? buttonSpace : noButtonSpace) + textHeight + 2 * margin.y);
    // `setSize` does not call this when the size stays the same, yet the children were just added
    // again and need their places.
    resized();
}

void ModalDialog::resized() {
    Modal::resized();
    int top = margin.y + headerHeight;
    int free = std::max(0, getHeight() - (margin.y + headerHeight));
    if (message.isNotEmpty()) {
        const int used = std::min(free, static_cast<int>(messageLayout.getHeight()) + headerHeight);
        top += used;
        free -= used;
    }
    // Extras keep their size and are centred in what is left. With 20 pixels free, a child 32 high
    // gets a row of 20 and starts 6 above it.
    for (const auto& extra : components) {
        auto& child = *extra.component;
        const int row = std::min(free, child.getHeight());
        child.setTopLeftPosition((getWidth() - child.getWidth()) / 2,
                                 top + (row - child.getHeight()) / 2);
        top += row;
        free -= row;
    }
    // Kept for `paint`, which puts the footnote between here and the buttons.
    columnBottom = top;
}

void ModalDialog::paint(juce::Graphics& g) {
    Modal::paint(g);
    const int buttonRow = numButtons() > 0 ? buttonRowHeight : 0;
    if (message.isNotEmpty()) {
        const float layoutWidth = messageLayout.getWidth();
        const int areaWidth = std::max(0, getWidth() - 2 * margin.x);
        const int areaHeight =
            std::max(0, std::max(0, getHeight() - headerHeight - buttonRow) - 2 * margin.y);
        messageLayout.draw(
            g, {static_cast<float>(margin.x) + (static_cast<float>(areaWidth) - layoutWidth) / 2.0f,
                static_cast<float>(headerHeight + margin.y), layoutWidth,
                static_cast<float>(areaHeight)});
    }
    if (footnote.isNotEmpty()) {
        // Between the column and the button row, which the margin alone would run into.
        const int bottom =
            numButtons() > 0 ? dialogButtons[0].getY() : std::max(0, getHeight() - buttonRow);
        // The minimum keeps the height from going negative when the column reaches past the top of
        // the buttons.
        const int top =
            numButtons() > 0 ? std::min(columnBottom, bottom) : bottom - std::min(bottom, margin.y);
        g.setColour(messageColour);
        g.setFont(getFontFor(*this, FontWeight::medium, footnoteFontHeight));
        g.drawText(footnote, 0, top, getWidth(), bottom - top, juce::Justification::centred, true);
    }
}

// Plain Return clicks the last button, the one `Modal` marks as default. Other keys return false
// and travel on to the parents, whereas the base swallows them. `triggerClick` is asynchronous, so
// the handler runs after this method has returned.
bool ModalDialog::keyPressed(const juce::KeyPress& key) {
    const int count = numButtons();
    if (count == 0 || key != juce::KeyPress(juce::KeyPress::returnKey))
        return false;
    dialogButtons[static_cast<size_t>(count - 1)].triggerClick();
    return true;
}

void ModalDialog::componentMovedOrResized(juce::Component& component, bool wasMoved,
                                          bool wasResized) {
    Modal::componentMovedOrResized(component, wasMoved, wasResized);
    if (!wasResized || !isOpen())
        return;
    // `layout` removes and adds the children again, which costs a focused extra the keyboard.
    const juce::WeakReference<juce::Component> focused =
        juce::Component::getCurrentlyFocusedComponent();
    layout();
    setCentrePosition(getWrapper().getLocalBounds().getCentre());
    refocus(focused);
}

// Set the component's size first, as `layout` measures it. One the caller keeps must stay alive
// while it is listed; the others are deleted by `clearComponents`.
void ModalDialog::addComponent(juce::Component* component, bool callerKeepsOwnership) {
    components.push_back({component, !callerKeepsOwnership});
    addAndMakeVisible(component);
}

juce::ComboBox* ModalDialog::addComboBox(const juce::String& name, const juce::StringArray& items,
                                         int width, int height) {
    auto* box = new juce::ComboBox(name);
    // Item ids start at 1 because a ComboBox uses 0 for no selection.
    box->addItemList(items, 1);
    box->setSelectedItemIndex(0, juce::dontSendNotification);
    box->setSize(width, height);
    addComponent(box, false);
    return box;
}

ProgressBarEx* ModalDialog::addProgressBar(const juce::String& name) {
    auto* bar = new ProgressBarEx;
    bar->setName(name);
    bar->setSize(extraWidth, progressHeight);
    addComponent(bar, false);
    return bar;
}

juce::Component* ModalDialog::addSpacer(int height) {
    auto* spacer = new juce::Component;
    spacer->setSize(extraWidth, height);
    addComponent(spacer, false);
    return spacer;
}

// Returns the first extra of that type and name in the order added, so a later duplicate is not
// found; null if there is none.
template <typename T>
T* ModalDialog::findExtra(const juce::String& name) const {
    for (const auto& extra : components)
        if (auto* found = dynamic_cast<T*>(extra.component); found && found->getName() == name)
            return found;
    return nullptr;
}

juce::ComboBox* ModalDialog::getComboBox(const juce::String& name) const {
    return findExtra<juce::ComboBox>(name);
}

ProgressBarEx* ModalDialog::getProgressBar(const juce::String& name) const {
    return findExtra<ProgressBarEx>(name);
}

void ModalDialog::clearComponents() {
    // The list is emptied before anything is deleted, so code that runs during a deletion finds no
    // dangling entries. Pointers returned by the `add` methods end here.
    auto extras = std::move(components);
    components.clear();
    for (const auto& extra : extras)
        if (extra.owned)
            delete extra.component;
}

} // namespace Kivo
