#include "ui/pages/librarian/GUI_LibTags.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"

using Kivo::Librarian::TagState;
namespace TagFilter = Kivo::Librarian::TagFilter;

namespace {

constexpr std::array<const char*, TagFilter::numTags> tagNames{"dark",  "bright", "acoustic",
                                                               "synth", "wide",   "noisy"};
constexpr int buttonGap = 6;
constexpr float corner = 4.0f;
constexpr float offAlpha = 0.35f;

} // namespace

class GUI_LibTags::TagButton : public juce::Button {
public:
    TagButton(GUI_LibTags& bar, int index, const juce::String& name)
        : Button(name), tag(index), owner(bar) {
        setTitle(name);
        setTooltip(name);
    }

    TagState state = TagState::off;
    const int tag; ///< numTags for the like button

    void clicked(const juce::ModifierKeys& modifiers) override {
        state = TagState((int(state) + 1) % 3);
        repaint();
        owner.buttonClicked(*this, modifiers);
    }
    void mouseEnter(const juce::MouseEvent& event) override {
        Button::mouseEnter(event);
        owner.hovered(tag < TagFilter::numTags ? tag : -1);
    }
    void mouseExit(const juce::MouseEvent& event) override {
        Button::mouseExit(event);
        owner.hovered(-1);
    }

    void paintButton(juce::Graphics& g, bool isHighlighted, bool) override {
        const auto area = getLocalBounds().toFloat().reduced(0.5f);
        const bool isLike = tag == TagFilter::numTags;
        auto colour = findColour(isLike ? Kivo::Colour::tagLikeOn : Kivo::Colour::tag1 + tag, true);
        if (state == TagState::exclude)
            colour = findColour(Kivo::Colour::tagNegativeBack, true);
        const float alpha = state == TagState::off ? (isHighlighted ? 0.6f : offAlpha) : 1.0f;
        g.setColour(colour.withMultipliedAlpha(alpha));
        g.fillRoundedRectangle(area, corner);
        g.setColour(state == TagState::exclude ? findColour(Kivo::Colour::tagNegativeText, true)
                                               : findColour(Kivo::Colour::text, true));
        if (isLike) {
            g.fillPath(Kivo::getIconImage(state == TagState::off ? Kivo::Icons::emptyHeart
                                                                 : Kivo::Icons::boreal_solid_heart,
                                          0, area.reduced(area.getHeight() * 0.25f)));
            return;
        }
        g.setFont(Kivo::getFontFor(*this, Kivo::FontStyle::tags));
        g.drawText(getName(), area, juce::Justification::centred, true);
    }

private:
    GUI_LibTags& owner;
};

GUI_LibTags::GUI_LibTags(GUI_Librarian& owner) : Component("tags"), librarian(owner) {
    for (int i = 0; i < TagFilter::numTags; ++i)
        buttons[size_t(i)] = std::make_unique<TagButton>(*this, i, tagNames[size_t(i)]);
    buttons.back() = std::make_unique<TagButton>(*this, TagFilter::numTags, "like");
    for (auto& button : buttons)
        addAndMakeVisible(*button);
}

GUI_LibTags::~GUI_LibTags() = default;

uint32_t GUI_LibTags::getMask() const {
    std::array<TagState, TagFilter::numTags> states{};
    for (int i = 0; i < TagFilter::numTags; ++i)
        states[size_t(i)] = buttons[size_t(i)]->state;
    return TagFilter::makeWord(states, buttons.back()->state);
}

void GUI_LibTags::setMask(uint32_t word) {
    for (int i = 0; i < TagFilter::numTags; ++i)
        buttons[size_t(i)]->state = TagFilter::tagState(word, i);
    buttons.back()->state = TagFilter::likeState(word);
    repaint();
}

void GUI_LibTags::buttonClicked(TagButton& button, const juce::ModifierKeys& modifiers) {
    // A plain click makes the button the only one that filters; Shift or Ctrl combines.
    if (!modifiers.isShiftDown() && !modifiers.isCommandDown())
        for (auto& other : buttons)
            if (other.get() != &button && other->state != TagState::off) {
                other->state = TagState::off;
                other->repaint();
            }
    auto& settings = librarian.getViewState();
    settings.tagFilter = getMask();
    librarian.applyFilter();
    librarian.storeFilterState();
}

void GUI_LibTags::hovered(int tag) {
    librarian.getResults().setHoveredTag(tag);
}

void GUI_LibTags::resized() {
    const int likeWidth = getHeight() + 8;
    auto area = getLocalBounds();
    buttons.back()->setBounds(area.removeFromRight(likeWidth));
    area.removeFromRight(buttonGap);
    const int width = (area.getWidth() - buttonGap * (TagFilter::numTags - 1)) / TagFilter::numTags;
    for (int i = 0; i < TagFilter::numTags; ++i) {
        buttons[size_t(i)]->setBounds(area.removeFromLeft(width));
        area.removeFromLeft(buttonGap);
    }
}
