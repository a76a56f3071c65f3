/// What surrounds a knob: the range ring, the range ticks, the label or the hovered value under
/// it, the drop shadow that turns with the value, and the field in which a value is typed. Lives
/// in the dial's parent, directly behind the dial. For the message thread.
#pragma once

#include "ui/graphics/DialStyle.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/sliders/InlineValueEditor.h"

namespace Kivo {

class GUI_Dial;

class GUI_DialBackground : public SkinnedComponent,
                           private juce::ComponentListener,
                           private juce::AsyncUpdater {
public:
    explicit GUI_DialBackground(GUI_Dial& owner);
    ~GUI_DialBackground() override;

    /// The control's short name.
    void setText(const juce::String& text);
    const juce::String& getText() const { return label; }

    /// The value text shown in place of the label while the dial is hovered; empty otherwise.
    void setCaption(const juce::String& text);
    const juce::String& getCaption() const { return caption; }

    /// Range ticks: 2 mark the ends, 3 also the centre of a bipolar range.
    void setTickCount(int count);
    int getTickCount() const { return tickCount; }

    bool isEditingValue() const { return valueEditor.isOpen(); }
    juce::Rectangle<float> getLabelArea() const { return labelArea; }

    void paint(juce::Graphics& g) override;
    bool hitTest(int x, int y) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void enablementChanged() override;
    void skinChanged() override;

private:
    void updateLayout();
    void followOwnersParent();
    void openValueEditor();

    void paintTicks(juce::Graphics& g, const DialStyle& style) const;
    void paintShadow(juce::Graphics& g, const DialStyle& style) const;
    float angleOfValue() const;

    void handleAsyncUpdate() override { openValueEditor(); }
    void componentMovedOrResized(juce::Component&, bool, bool) override { updateLayout(); }
    void componentVisibilityChanged(juce::Component& component) override;
    void componentParentHierarchyChanged(juce::Component&) override { followOwnersParent(); }

    GUI_Dial& owner;
    bool skinApplied = false;
    juce::Rectangle<float> dialArea, labelArea, shadowArea; ///< in this component
    juce::String caption, label;
    InlineValueEditor valueEditor;
    int tickCount = 0;
};

} // namespace Kivo
