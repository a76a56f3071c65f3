// The options of a batch run over presets, as the content tools open them.

#include "gallery/Sheet.h"
#include "ui/widgets/panels/GUI_PresetProcessingDialog.h"

namespace Kivo::gallery {
namespace {

class BatchDialogSheet final : public Sheet {
public:
    BatchDialogSheet() : Sheet(R"json({ "components": [] })json") {
        dialog.getControls().optimize.setToggleState(true, juce::sendNotificationSync);
        dialog.getControls().author.setText("Studio K");
        onShown = [this] { dialog.show(*this, [](int) {}); };
    }
    ~BatchDialogSheet() override { dialog.close(); }

private:
    GUI_PresetProcessingDialog dialog{"~/Lumar/User presets/Pads", "~/Lumar/Samples"};
};

} // namespace

std::unique_ptr<Sheet> makeBatchDialogSheet() {
    return std::make_unique<BatchDialogSheet>();
}

} // namespace Kivo::gallery
