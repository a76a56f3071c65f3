/*
 * Renders dial labels offscreen to check that they paint only inside a skinned window and that
 * title casing changes the drawn text, then checks how a numeric component keeps its listener
 * list. The label tests compare pictures because casing happens at paint time, where the
 * component's text would not show it.
 */
#include "ui/widgets/dials/GUI_DialLabel.h"

#include "ui/support/TestWindow.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/binding/MoraNumericComponent.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

bool paintsAnything(juce::Component& component) {
    return !isBlank(snapshot(component));
}

TEST(DialLabel, PaintsOnlyUnderTheSkin) {
    GUI_DialLabel plain("editor", "Attack");
    plain.setSize(60, 14);
    EXPECT_FALSE(paintsAnything(plain));

    SkinnedWindow skin;
    GUI_DialLabel skinned("editor", "Attack");
    skin.add(skinned, {10, 10, 60, 14});
    EXPECT_TRUE(paintsAnything(skinned));
    EXPECT_EQ(skinned.getName(), "AttackL");
}

TEST(DialLabel, TitleCasesWhenAsked) {
    SkinnedWindow skin;
    GUI_DialLabel asWritten("editor", "sustain LEVEL"), titled("editor", "sustain LEVEL");
    GUI_DialLabel expected("editor", "Sustain Level");
    titled.titleCase = true;
    for (auto* label : {&asWritten, &titled, &expected})
        skin.add(*label, {10, 10, 90, 14});
    const auto picture = [](juce::Component& c) { return snapshot(c); };
    const auto same = [&](juce::Component& a, juce::Component& b) {
        const auto x = picture(a), y = picture(b);
        // Walking x's size alone is enough, since the labels were given the same 90 by 14 bounds.
        for (int row = 0; row < x.getHeight(); ++row)
            for (int column = 0; column < x.getWidth(); ++column)
                if (x.getPixelAt(column, row) != y.getPixelAt(column, row))
                    return false;
        return true;
    };
    EXPECT_TRUE(same(titled, expected));
    EXPECT_FALSE(same(asWritten, expected));
}

TEST(NumericComponent, TellsTheListenersThatRemain) {
    struct Number : MoraNumericComponent {
        void setValue(double) override {}
        double getValue() const override { return 0.0; }
    } number;
    struct Counting : MoraNumericComponent::Listener {
        void numericComponentChanged(MoraNumericComponent& component) override {
            ++calls;
            // Leaves from inside the callback, so the list shrinks while it is being walked;
            // `last` must still get its call in that same round.
            if (leaves)
                component.removeListener(this);
        }
        int calls = 0;
        bool leaves = false;
    } first, leaving, last;
    leaving.leaves = true;
    for (auto* listener : {&first, &leaving, &last}) {
        number.addListener(listener);
        // The second registration must not count: two notifications give `first` two calls, not
        // four.
        number.addListener(listener);
    }
    number.notifyValueChanged();
    number.notifyValueChanged();
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(last.calls, 2);
}

} // namespace
} // namespace Kivo::test
