/// The large "Sample" section of an oscillator: the slot's viewer with, over it, the choice of its
/// source (the sample field, or the built-in waveforms), its direction and choice of variation,
/// the import button (a new user sample, or a wavetable from a file) and the way into the sample
/// editor. The oscillator item places it with its type's layout document. For the message thread.
#pragma once

#include "ui/dialogs/EditorChooser.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/parts/oscillators/OscItemParts.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/parts/oscillators/viewers/GUI_SampleSelector.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include <optional>

class GUI_SampleDisplay : public GUI_OscSampleSection {
public:
    class GUI_SampleEditButton : public juce::Button {
    public:
        GUI_SampleEditButton();
        void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    };

    GUI_SampleDisplay(EditorContext& context, int slot, int layerIndex);
    ~GUI_SampleDisplay() override;

    void refreshControls() override;
    void showSampleHighlight() override { viewer.showSampleHighlight(); }
    void hideSampleHighlight() override { viewer.hideSampleHighlight(); }
    void setLayerIndex(int layer) override { viewer.setLayerIndex(layer); }
    void updateVisibleView() override { viewer.updateVisibleView(); }
    void skinChanged() override;
    void resized() override;
    /// Asks for a WAV file and plays it as the slot's wavetable; a cancel changes nothing, and a
    /// file that cannot be read is reported.
    void importWavetable();

    GUI_OSCViewer& getViewer() { return viewer; }
    GUI_SampleSelector& getSelector() { return selector; }
    Kivo::GUI_DropdownMenu& getWaveformMenu() { return waveformMenu; }
    Kivo::GUI_DropdownMenu& getDirectionMenu() { return directionMenu; }
    Kivo::GUI_DropdownMenu& getVariationMenu() { return variationMenu; }
    GUI_SampleEditButton& getEditButton() { return editButton; }
    Kivo::PathButton& getImportButton() { return importButton; }

    /// What the chooser's answer runs, while the section lives: a path that is no file does
    /// nothing; a table that cannot be made says why; a new one plays at once.
    void importChosen(const juce::File& file);

private:
    /// Lays the controls out for the slot's type; unless `always`, only when the type's form or
    /// the size has changed since the last time.
    void layOut(bool always);
    void openSampleEditor(const juce::String& name);

    EditorContext& context;
    const int slot;
    GUI_SampleSelector selector;
    Kivo::PathButton importButton;
    Kivo::GUI_DropdownMenu waveformMenu{"wave"}, variationMenu{"Var"}, directionMenu{"Mode"};
    GUI_SampleEditButton editButton;
    GUI_OSCViewer viewer;
    std::unique_ptr<Kivo::EditorChooser> chooser;
    Kivo::LayoutSupport layout{*this};
    struct Form {
        bool sampleBased, wavetable;
        juce::Rectangle<int> bounds;
        bool operator==(const Form&) const = default;
    };
    std::optional<Form> laidOut;
};
