/*
 * Turns a row of three-state buttons into the single tag word that the preset filter uses. A click
 * steps the button's own state and calls back into the bar, which switches the others off unless
 * Shift or Ctrl is held, writes the new word to the librarian's view state, filters, then stores
 * the filter state. In the other direction, setMask spreads a stored word over the buttons without
 * running the filter. The buttons hold the only copy of the states here, so the word is computed
 * from them whenever it is asked for.
 */
#include "ui/pages/librarian/GUI_LibTags.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"

using Kivo::Librarian::TagState;
namespace TagFilter = Kivo::Librarian::TagFilter;

namespace {

// The name becomes the button's lettering, in upper case. The colour is an id that is looked up at
// each paint, so a changed skin shows at the next repaint.
struct TagLook {
    const char* name;
    int colourId;
};

/// In button order, the order of the tag letters.
constexpr std::array<TagLook, TagFilter::numTags> tagLooks{{{"dark", Kivo::Colour::orange},
                                                            {"bright", Kivo::Colour::yellow},
                                                            {"active", Kivo::Colour::neonYellow},
                                                            {"spiky", Kivo::Colour::green},
                                                            {"wide", Kivo::Colour::blue},
                                                            {"dirty", Kivo::Colour::purple}}};

// Corners: 1 top left, 2 top right, 4 bottom right, 8 bottom left; the strip reads as one.
constexpr int leftCorners = 9, rightCorners = 6;
constexpr float corner = 5.0f;
// Share of the tag colour in the face of a button that is off: 0.3 gives 70% background and 30%
// colour.
constexpr float offBlend = 0.3f;
constexpr float heartSize = 13.5f;
// More bars than fit across: those starting at 1.0 and 1.2 widths lie outside at the top, and the
// shear brings their lower parts in.
constexpr int numHatchBars = 7;
constexpr float hatchShear = -0.75f;
constexpr float hatchAlpha = 0.3f;

// Indexed by the number of the TagState, so the order here must match the enum's.
const juce::StringArray stateNames{"", "selected", "inverted"};

} // namespace

// The filter state is kept in `state`, not in juce's toggle state, which has only two values.
// Whoever sets `state` from outside must also repaint the button.
class GUI_LibTags::TagButton : public juce::Button {
public:
    TagButton(GUI_LibTags& bar, int index, const juce::String& name, const juce::String& text,
              int colour, int corners)
        : Button(name), tag(index), colourId(colour), cornerMask(corners), owner(bar) {
        setButtonText(text);
        setTriggeredOnMouseDown(true);
        setWantsKeyboardFocus(false);
    }

    TagState state = TagState::off;
    const int tag; ///< numTags for the like button
    const int colourId;
    const int cornerMask;

    bool isLike() const { return tag == TagFilter::numTags; }
    juce::String getStateName() const { return stateNames[int(state)]; }

    void clicked() override {
        // Steps 0, 1, 2 and back to 0. This has to come before onTagClicked, because the bar reads
        // `state` when it builds the new word.
        state = TagState((int(state) + 1) % 3);
        repaint();
        owner.onTagClicked(*this);
    }

    void paintButton(juce::Graphics& g, bool, bool) override {
        const auto area = getLocalBounds().toFloat();
        const auto colour = findColour(colourId, true);
        const auto background = findColour(Kivo::Colour::background, true);
        const bool off = state == TagState::off;
        // Off shows tinted background with lettering in the tag colour; the other two states swap
        // this to a full-colour face with background-coloured lettering.
        Kivo::drawRoundedRectangle(g, off ? background.interpolatedWith(colour, offBlend) : colour,
                                   cornerMask, juce::Colours::transparentBlack, area, corner, 1.0f);
        g.setColour(off ? colour : background);
        if (isLike()) {
            g.fillPath(Kivo::getIconImage(
                Kivo::Icons::boreal_solid_heart, 0,
                juce::Rectangle<float>(heartSize, heartSize).withCentre(area.getCentre())));
        } else {
            g.setFont(Kivo::getFontFor(*this, Kivo::FontStyle::tags));
            g.drawText(getButtonText(), area, juce::Justification::centred, false);
        }
        // Drawn last, so the bars also darken the lettering. They are all that tells exclude from
        // require on screen.
        if (state == TagState::exclude)
            paintHatching(g, area);
    }

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    // For a button 30 wide and 20 high, the bars start at 0, 6, 12 up to 36 and are 3 wide; the
    // shear then moves their lower ends 0.75 * 20 = 15 to the left.
    void paintHatching(juce::Graphics& g, juce::Rectangle<float> area) {
        const float width = area.getWidth();
        juce::Path bars;
        for (int i = 0; i < numHatchBars; ++i)
            bars.addRectangle(0.2f * float(i) * width, 0.0f, 0.1f * width, area.getHeight());
        bars.applyTransform(juce::AffineTransform::shear(hatchShear, 0.0f));
        // Puts the caller's clip region and colour back when the method returns.
        juce::Graphics::ScopedSaveState clip(g);
        g.reduceClipRegion(area.toNearestInt());
        g.setColour(juce::Colours::black.withAlpha(hatchAlpha));
        g.fillPath(bars);
    }

    GUI_LibTags& owner;
};

/// Reads a tag button as a toggle whose title names its state; "inverted" reads as unchecked.
class TagButtonAccessibilityHandler : public juce::AccessibilityHandler {
public:
    explicit TagButtonAccessibilityHandler(GUI_LibTags::TagButton& tagButton)
        : AccessibilityHandler(tagButton, juce::AccessibilityRole::toggleButton,
                               makeActions(tagButton)),
          button(tagButton) {}

    // The bar gives its buttons no title, so the lettering stands in: a required first tag reads
    // "DARK selected".
    juce::String getTitle() const override {
        auto title = button.getTitle();
        if (title.isEmpty())
            title = button.getButtonText();
        return title + " " + button.getStateName();
    }
    juce::String getHelp() const override { return button.getTooltip(); }
    juce::AccessibleState getCurrentState() const override {
        auto state = AccessibilityHandler::getCurrentState().withCheckable();
        return button.state == TagState::require ? state.withChecked() : state;
    }

private:
    // Static because it supplies an argument for the base class, before this handler exists. The
    // stored actions hold a SafePointer, so they do nothing once the button is gone.
    static juce::AccessibilityActions makeActions(GUI_LibTags::TagButton& button) {
        juce::Component::SafePointer<juce::Button> safe(&button);
        return juce::AccessibilityActions()
            .addAction(juce::AccessibilityActionType::press,
                       [safe] {
                           if (safe != nullptr)
                               safe->triggerClick();
                       })
            .addAction(juce::AccessibilityActionType::toggle, [safe] {
                // With a notification, juce follows the toggle change by a click, so clicked()
                // runs and steps the tag state. The toggle value itself is not used for the
                // filter.
                if (safe != nullptr)
                    safe->setToggleState(!safe->getToggleState(), juce::sendNotification);
            });
    }

    GUI_LibTags::TagButton& button;
};

// Defined down here because it needs the complete handler class.
std::unique_ptr<juce::AccessibilityHandler> GUI_LibTags::TagButton::createAccessibilityHandler() {
    return std::make_unique<TagButtonAccessibilityHandler>(*this);
}

GUI_LibTags::GUI_LibTags(GUI_Librarian& owner) : Component("tags"), librarian(owner) {
    setTitle("tags");
    setDescription("tags");
    setFocusContainerType(FocusContainerType::focusContainer);
    // The like button takes the last slot and the number after the last tag, yet it is laid out
    // first, hence the rounded left corners.
    buttons.back() = std::make_unique<TagButton>(*this, TagFilter::numTags, "like", "like button",
                                                 Kivo::Colour::red, leftCorners);
    addAndMakeVisible(*buttons.back());
    for (int i = 0; i < TagFilter::numTags; ++i) {
        const auto& look = tagLooks[size_t(i)];
        auto& button = buttons[size_t(i)];
        button = std::make_unique<TagButton>(*this, i, juce::String(i),
                                             juce::String(look.name).toUpperCase(), look.colourId,
                                             i == TagFilter::numTags - 1 ? rightCorners : 0);
        addAndMakeVisible(*button);
        // Only the tag buttons report their hover to the bar; the like button has no tag to mark.
        button->addMouseListener(this, false);
    }
}

GUI_LibTags::~GUI_LibTags() {
    for (int i = 0; i < TagFilter::numTags; ++i)
        buttons[size_t(i)]->removeMouseListener(this);
}

uint32_t GUI_LibTags::getMask() const {
    std::array<TagState, TagFilter::numTags> states{};
    for (int i = 0; i < TagFilter::numTags; ++i)
        states[size_t(i)] = buttons[size_t(i)]->state;
    return TagFilter::makeWord(states, buttons.back()->state);
}

// Tells nobody: a caller that wants the rows to follow must run the filter itself, as the page's
// build does.
void GUI_LibTags::setMask(uint32_t word) {
    auto set = [](TagButton& button, TagState state) {
        if (button.state != state) {
            button.state = state;
            button.repaint();
        }
    };
    for (int i = 0; i < TagFilter::numTags; ++i)
        set(*buttons[size_t(i)], TagFilter::tagState(word, i));
    set(*buttons.back(), TagFilter::likeState(word));
}

void GUI_LibTags::resetOthers(TagButton& keep) {
    for (auto& other : buttons)
        if (other.get() != &keep && other->state != TagState::off) {
            other->state = TagState::off;
            other->repaint();
        }
}

void GUI_LibTags::onTagClicked(TagButton& button) {
    // A plain click makes the button the only one that filters; Shift or Ctrl combines.
    const auto modifiers = juce::ModifierKeys::getCurrentModifiers();
    // With DARK and WIDE on, a plain click on SPIKY leaves SPIKY alone; with Shift held all three
    // filter together. The clicked button keeps its new step, so a second plain click turns
    // require into exclude. getMask has to follow the reset, or the word would still carry the
    // buttons just switched off.
    if (!modifiers.isShiftDown() && !modifiers.isCtrlDown())
        resetOthers(button);
    librarian.getViewState().tagFilter = getMask();
    librarian.applyFilter();
    librarian.storeFilterState();
}

juce::Button& GUI_LibTags::getButton(int index) {
    return *buttons[size_t(index)];
}

juce::String GUI_LibTags::getStateName(int index) const {
    return buttons[size_t(index)]->getStateName();
}

void GUI_LibTags::mouseEnter(const juce::MouseEvent& event) {
    // The bar's own mouse events arrive here too; the cast yields null for them and they are
    // ignored.
    if (auto* button = dynamic_cast<TagButton*>(event.eventComponent); button && !button->isLike())
        librarian.getResults().setHoveredTag(button->tag);
}

void GUI_LibTags::mouseExit(const juce::MouseEvent& event) {
    // -1 stands for no hovered tag.
    if (auto* button = dynamic_cast<TagButton*>(event.eventComponent); button && !button->isLike())
        librarian.getResults().setHoveredTag(-1);
}

void GUI_LibTags::resized() {
    // Seven equal columns, 1 pixel apart: like, then the tags in letter order.
    juce::Grid grid;
    grid.columnGap = juce::Grid::Px(1);
    grid.templateRows = {juce::Grid::TrackInfo(juce::Grid::Fr(1))};
    grid.items.add(juce::GridItem(*buttons.back()));
    for (int i = 0; i < TagFilter::numTags; ++i)
        grid.items.add(juce::GridItem(*buttons[size_t(i)]));
    // One column per item, so the widths follow the number of buttons: 216 pixels less 6 gaps
    // gives 7 columns of 30.
    for (int i = 0; i < grid.items.size(); ++i)
        grid.templateColumns.add(juce::Grid::TrackInfo(juce::Grid::Fr(1)));
    grid.performLayout(getLocalBounds());
}
