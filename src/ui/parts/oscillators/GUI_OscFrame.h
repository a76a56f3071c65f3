/// The panel area under the oscillator tabs: one item for each slot that has been shown, of which
/// only the selected one is visible. For the message thread.
#pragma once

#include "ui/widgets/labels/GUI_Filler.h"

#include <array>
#include <memory>

class EditorContext;
class GUI_OscItem;

class GUI_OscFrame : public juce::Component {
public:
    class GUI_Row : public juce::Component {
    public:
        GUI_Row(EditorContext& editor, int slot);
        ~GUI_Row() override;

        GUI_OscItem& getItem() { return *item; }
        void resized() override;

    private:
        std::unique_ptr<GUI_OscItem> item;
    };

    explicit GUI_OscFrame(EditorContext& editor);
    ~GUI_OscFrame() override;

    /// Makes the slot's row, when it has none, and shows only it.
    void showOscillator(int slot, bool refresh);
    /// The layer whose voices the viewers follow, also those of rows made later.
    void setLayer(int layer);
    int getLayer() const { return layer; }
    /// Re-reads every row that exists, or makes the first.
    void rebuild();
    /// The 60 Hz step: the viewers and the velocity bars.
    void refresh();

    /// Null when the slot has not been shown yet.
    GUI_OscItem* getItem(int slot) const;

    void resized() override;

private:
    EditorContext& editor;
    std::array<std::unique_ptr<GUI_Row>, 64> rows;
    int current = 0;
    int layer = 0;
    Kivo::GUI_Filler divider;
};
