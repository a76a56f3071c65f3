/// The "Layers" tab of the overview card beside the librarian: a strip for each layer in use, in
/// key-zone order, with the layer's switch, mute and solo, name, volume and pan, a thumbnail of
/// its arpeggio with a switch and an edit button that show while hovered, a stereo meter and an
/// activity strip in the layer's colour. For the message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_MuteSolo.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/LambdaMouseListener.h"
#include "ui/widgets/groups/GUI_Disabler.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/meters/LevelBars.h"
#include "ui/widgets/patterns/GUI_ArpOverview.h"
#include "ui/widgets/selectors/GUI_LayerNameSelector.h"

#include <array>
#include <memory>
#include <vector>

class EditorContext;

namespace Kivo {
class FieldDescriptor;
}

class GUI_LayerOverview : public juce::Component {
public:
    class Layer : public Kivo::SkinnedComponent {
    public:
        Layer(EditorContext& editor, int layer);
        ~Layer() override;

        /// The arpeggio that plays the layer: the preset's while it is on, else the layer's own.
        void showArpeggio();
        /// Shows the edit button, and the arpeggiator switch while the preset's is off, while the
        /// mouse is over the thumbnail.
        void updateHover();
        /// Mute and solo as the preset has them.
        void showSwitches();
        /// Repaints the activity strip when the level moved.
        void setLevel(float level);
        float getLevel() const { return level; }
        /// Opens the arpeggiator page on the part that plays the layer.
        void editArpeggio();

        void paint(juce::Graphics& g) override;
        void resized() override;
        void skinChanged() override;

        const int layer;
        Kivo::GUI_PowerButton power{"power", true, false};
        Kivo::GUI_Disabler disabler{"disabler"};
        Kivo::GUI_MuteSolo mute{Kivo::GUI_MuteSolo::mute}, solo{Kivo::GUI_MuteSolo::solo};
        Kivo::GUI_LayerNameSelector name;
        Kivo::GUI_Dial vol{"vol", "layerOverview"}, pan{"pan", "layerOverview"};
        Kivo::GUI_ArpOverview arp{"arp"};
        Kivo::PathButton arpToggle, arpEdit;
        Kivo::GUI_Filler meters;
        Kivo::GUI_LevelMeter meterL, meterR;

        static constexpr int activityWidth = 4;

    private:
        void setupDial(Kivo::GUI_Dial& dial, const juce::String& caption, int doubleClickValue,
                       int8_t& field, const Kivo::FieldDescriptor& described);

        EditorContext& editor;
        Kivo::BindingSet bindings;
        float level = 0.0f;
        std::vector<std::unique_ptr<Kivo::LambdaMouseListener>> hovers;
    };

    explicit GUI_LayerOverview(EditorContext& editor);

    /// Shows a strip for each layer in use, in key-zone order, 48 pixels apart.
    void refresh();
    /// The timer's step: activity, play positions and meters, while the overview shows.
    void updateMeters();
    void resized() override { refresh(); }

    Layer& getStrip(int layer) { return *strips[size_t(layer)]; }

    static constexpr int stripHeight = 45, stripPitch = 48;

private:
    EditorContext& editor;
    std::array<std::unique_ptr<Layer>, 16> strips;
};
