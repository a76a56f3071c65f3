/// The pop-up that lists every matrix row modulating one destination (the preset's rows, then
/// those of the destination's layer or effect group): switch, shape, polarity, depth with a live
/// meter, and delete. It opens on a cover of the editor that takes every press outside it, which
/// closes it, as do its close button and deleting its last row. It creates no rows. For the
/// message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"
#include "ui/views/ViewportEx.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_BipolarButton.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/groups/GUI_Disabler.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/matrix/MatrixRows.h"

#include <functional>
#include <memory>
#include <vector>

class EditorContext;
class Front_ModulationManager;
namespace Kivo {
class EditorCover;
}
struct MODMATRIX_SLOT;
struct MODMATRIX2_SLOT;

class GUI_ModPopup : public juce::Component, private juce::Timer {
public:
    static constexpr int width = 370, height = 200, edgeMargin = 8;
    static constexpr int rowHeight = 20, rowPitch = 22, timerMs = 30;
    /// Shown in place of the rows while nothing modulates the destination.
    static constexpr const char* emptyText = "No modulation";

    /// Shows itself in `content` at the mouse, kept inside it. `close` deletes the pop-up.
    GUI_ModPopup(EditorContext& editor, Front_ModulationManager& manager, int destination,
                 juce::Component& content, std::function<void()> close);
    ~GUI_ModPopup() override;

    /// Makes the rows afresh from the preset image.
    void build();

    struct ModRow : Kivo::SkinnedComponent {
        using Getter = std::function<float()>;

        ModRow(GUI_ModPopup& popup, MODMATRIX_SLOT& slot, Getter liveValue);
        ModRow(GUI_ModPopup& popup, MODMATRIX2_SLOT& slot, bool isEffectGroup, int owner,
               Getter liveValue);
        ~ModRow() override;

        void resized() override;
        /// Frees the slot and commits; the pop-up then builds its rows again.
        void deleteSlot();

        GUI_ModPopup& popup;
        EditorContext& editor;
        Kivo::GUI_PowerButton power{"power", false, false};
        Kivo::PathButton remove{"delete", "light_times.svg", true, 0.25f};
        Kivo::GUI_Disabler disabler;
        Kivo::GUI_Label label{"name", "name", Kivo::Colour::text, Kivo::FontStyle::normal,
                              juce::Justification::centredLeft};
        GUI_mod_MatrixShapeDropBox shape;
        Kivo::GUI_BipolarButton bipolar{"bipolar"};
        Kivo::GUI_NumberSlider depthNumber{{}};
        GUI_mod_DepthSlider depth;
        Getter liveValue;
        MODMATRIX_SLOT* globalSlot = nullptr;
        MODMATRIX2_SLOT* localSlot = nullptr;
        bool isEffectGroup = false;
        int owner = -1; ///< the layer or group
        /// After the controls, so that it lets go of them first. Each control commits its own
        /// edit at once.
        Kivo::BindingSet bindings;

    private:
        void setUp();
        /// A global or a group's slot: both have the same four fields.
        template <typename Slot>
        void bind(Slot& slot);
    };

    const std::vector<std::unique_ptr<ModRow>>& getRows() const { return rows; }
    Kivo::PathButton& getCloseButton() { return closeButton; }
    /// What a tick does: every row's meter follows its row.
    void tick() { timerCallback(); }
    /// After a row's delete, on the next message-loop turn.
    void rowDeleted();

    void paint(juce::Graphics& g) override;
    void resized() override;
    /// A press outside the pop-up: it closes, on the next turn of the message loop.
    void pressedOutside();

private:
    void timerCallback() override;

    EditorContext& editor;
    Front_ModulationManager& manager;
    const int destination;
    std::function<void()> close;
    /// Under the pop-up, over the rest of the editor; never modal to the toolkit, which a plug-in
    /// host closing the editor cannot take.
    std::unique_ptr<Kivo::EditorCover> cover;
    Kivo::ViewportEx viewport;
    juce::Component rowContainer;
    Kivo::PathButton closeButton{"close", "light_times.svg", true, 0.2f};
    std::vector<std::unique_ptr<ModRow>> rows;
};
