/// The look-and-feels that the editor installs: one for the main panel and one for the retro panel.
/// For the message thread.
#pragma once

#include "services/Preferences.h"
#include "ui/graphics/GUI_LookAndFeel.h"

#include <memory>

class GUI_LumarLookAndFeel : public Kivo::GUI_LookAndFeel {
public:
    GUI_LumarLookAndFeel();

    /// A sequencer note, whose hue follows its pitch. `pitch` counts as a MIDI note does, and so
    /// includes any offset of the editor.
    void drawNoteEvent(juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& text,
                       int pitch, int velocity, bool alternate, bool highlighted);

    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                       bool isVertical, int thumbStart, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;
    juce::Font getPopupMenuFont() override { return getFont(Kivo::FontStyle::popupMenu); }

    /// Columns named "Like" and "Icon" show a heart and a folder.
    void drawTableHeaderColumn(juce::Graphics& g, juce::TableHeaderComponent& header,
                               const juce::String& columnName, int columnId, int width, int height,
                               bool isMouseOver, bool isMouseDown, int columnFlags) override;
    void drawTableHeaderBackground(juce::Graphics& g, juce::TableHeaderComponent& header) override;

    bool useUnboundedMouseMovement(juce::Component& component) override;
    bool isKeyboardAccessible() override { return preferences->accessibleKeyboard; }

private:
    const std::shared_ptr<Preferences> preferences = Preferences::getInstance();
};

class GUI_RetroLookAndFeel : public GUI_LumarLookAndFeel {
public:
    bool useUnboundedMouseMovement(juce::Component&) override { return false; }
};
