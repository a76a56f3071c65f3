/// The "Modifiers" tab of the overview card beside the librarian: the filter and the amplifier
/// modifier of the preset, each a card with its switch, title, lock, an envelope readout over the
/// matching envelopes of all sixteen layers and eight dials, above the editor of the main effect
/// chain. For the message thread.
#pragma once

#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_LockButton.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_EnvDisplay.h"
#include "ui/widgets/groups/GUI_Disabler.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/labels/GUI_Label.h"

#include <array>

class EditorContext;

namespace Kivo {
struct SectionLock;
}

class GUI_ModOverview : public juce::Component {
public:
    class Modifier : public Kivo::GUI_Filler {
    public:
        enum class Kind { filter, amp };
        static constexpr int numDials = 8;

        Modifier(EditorContext& editor, Kind kind, int colourId1, int colourId2);
        ~Modifier() override;

        /// The readout from the layers' envelopes as the engine plays them, and the voices in
        /// them unless animations are limited.
        void refresh();
        void resized() override;

        Kind getKind() const { return kind; }
        Kivo::GUI_Dial& getDial(int index) { return dials[size_t(index)]; }
        Kivo::GUI_PowerButton& getPower() { return power; }
        Kivo::GUI_LockButton& getLock() { return lock; }
        Kivo::GUI_EnvDisplay& getEnvelope() { return env; }

    private:
        Kivo::SectionLock& lockBits();
        void showLock();

        EditorContext& editor;
        const Kind kind;
        Kivo::GUI_PowerButton power{"power", false, false};
        Kivo::GUI_Label label;
        Kivo::GUI_LockButton lock;
        Kivo::GUI_Disabler disabler{"disabler"};
        Kivo::GUI_Filler envWrapper;
        Kivo::GUI_EnvDisplay env;
        Kivo::GUI_Filler dialArea;
        std::array<Kivo::GUI_Dial, numDials> dials;
        /// The card's controls, targets and the watch of its switch; after all that they touch.
        Kivo::BindingSet bindings;
    };

    explicit GUI_ModOverview(EditorContext& editor);

    Modifier& getFilterCard() { return filter; }
    Modifier& getAmpCard() { return amp; }
    GUI_RoutingInspectorFrame& getChainFrame() { return frame; }

private:
    Modifier filter, amp;
    GUI_RoutingInspectorFrame frame;
};
