/// The key-zone editor of a layer's control section: a small strip that shows the layer's zone
/// in its colour and, when clicked, a box of zone rows in which the user switches zones on and
/// off, sets their notes by menu or by dragging their edges, assigns the layer to a zone, and
/// adds or removes zones. It holds no copies: everything is read from the preset image whenever
/// it changes. For the message thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/keyboard/Keyzones.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"

#include <memory>

class EditorContext;
namespace Kivo {
class EditorCover;
}
struct KEYZONE_PRESET;
struct KEYZONE_ZONE;

/// A keyboard whose notes fill its width exactly.
class GUI_ZoneMidiKeyboard : public Kivo::MidiKeyboard {
public:
    GUI_ZoneMidiKeyboard(juce::MidiKeyboardState& state, int lowest, int highest);
    void resized() override;

private:
    bool fitting = false;
};

/// The zone strip over a zone keyboard: a faint fill with solid bars at both ends of each zone.
class GUI_ZoneBar : public Kivo::Keyzones {
public:
    using Keyzones::Keyzones;

protected:
    void drawZones(juce::Graphics& g) override;
};

class GUI_ZoneBox;

class GUI_ZonePicker : public juce::Button {
public:
    GUI_ZonePicker(EditorContext& editor, int layer, const juce::String& name);
    ~GUI_ZonePicker() override;

    /// Shows the layer's zone, when it is on, across the whole strip.
    void refresh();
    void showPopup();
    void addKeyZone();
    void removeKeyZone();
    void assignZone(int zone);

    GUI_ZoneBox* getBox() const { return box.get(); }
    void closeBox();
    GUI_ZoneBar& getBar() { return bar; }

    EditorContext& editor;
    const int layer;

    void lookAndFeelChanged() override;
    void resized() override;
    void clicked() override;
    void paintButton(juce::Graphics&, bool, bool) override {}

private:
    KEYZONE_PRESET& zones;
    int8_t& zoneByte;
    juce::MidiKeyboardState ownState; ///< so that the strip shows no live notes
    GUI_ZoneMidiKeyboard keyboard;
    GUI_ZoneBar bar;
    /// Under the open box, over the rest of the skin root: a press on it closes the box.
    std::unique_ptr<Kivo::EditorCover> cover;
    std::unique_ptr<GUI_ZoneBox> box;
    /// A box that closed from one of its own callbacks, deleted on the next turn of the loop.
    std::unique_ptr<GUI_ZoneBox> closing;
    Kivo::BindingSet watches;
};

/// The "lo" or "hi" note of a zone row.
class GUI_ZoneSelector : public juce::Button {
public:
    GUI_ZoneSelector(EditorContext& editor, const juce::String& name, int8_t& note);
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

private:
    EditorContext& editor;
    int8_t& note;
};

class GUI_ZoneRow;

class GUI_ZoneBox : public juce::Component, private juce::Timer, private juce::AsyncUpdater {
public:
    GUI_ZoneBox(EditorContext& editor, GUI_ZonePicker& picker);
    ~GUI_ZoneBox() override;

    /// Makes the rows afresh, one per zone.
    void build();
    int getNumRows() const;
    GUI_ZoneRow& getRow(int index);
    juce::Button& getAddButton();
    juce::Button& getRemoveButton();

    std::function<void()> onClose;
    std::function<void(int8_t zone)> onSelect;

    void paint(juce::Graphics& g) override;
    void resized() override;
    /// A press outside the box: it closes, on the next turn of the message loop.
    void pressedOutside();

    static int heightFor(int zoneCount);

private:
    void timerCallback() override;
    void handleAsyncUpdate() override;

    EditorContext& editor;
    GUI_ZonePicker& picker;
    struct Parts;
    std::unique_ptr<Parts> parts;
    bool hadFocus = false;
};
