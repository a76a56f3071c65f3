// The message dialog over a page: a question, and a job with progress bars.

#include "gallery/Sheet.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

namespace Kivo::gallery {
namespace {

constexpr char pageDocument[] = R"json({ "components": [
    { "id": "page", "x": 0, "y": 0, "w": "parW", "h": "parH" }
] })json";

/// Something for the overlay to blur: cards with captions, as a page has them.
void paintPage(juce::Graphics& g, juce::Component& page) {
    // On a page of 1100 by 720 the area is 1020 by 640, so a card is (1020 - 72) / 4 = 237 wide
    // and (640 - 48) / 3 = 197 high, with one pixel left over at the bottom.
    constexpr int columns = 4, rows = 3, gap = 24, margin = 40;
    const auto area = page.getLocalBounds().reduced(margin);
    const int width = (area.getWidth() - (columns - 1) * gap) / columns;
    const int height = (area.getHeight() - (rows - 1) * gap) / rows;
    g.setFont(getFontFor(page, FontStyle::card));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const juce::Rectangle card(area.getX() + column * (width + gap),
                                       area.getY() + row * (height + gap), width, height);
            fillRoundedRectangle(g, page.findColour(Colour::containerFG), card.toFloat(), 6.0f);
            g.setColour(page.findColour(column % 2 == 0 ? Colour::accent : Colour::green));
            // The strip is cut from a temporary copy, so the card keeps its size for the text
            // below.
            g.fillRoundedRectangle(card.reduced(16).removeFromBottom(8).toFloat(), 4.0f);
            g.setColour(page.findColour(Colour::text));
            // Numbers run along the rows from 1: row 1, column 2 gives 1 * 4 + 2 + 1 = 7.
            g.drawText("Layer " + juce::String(row * columns + column + 1),
                       card.reduced(16).removeFromTop(20), juce::Justification::centredLeft);
        }
}

/// A page with a dialog over it.
class DialogSheet final : public Sheet {
public:
    // Only stores the builder. The dialog is filled and then opened in onShown, when the sheet has
    // its skin and its size; the result of the dialog is ignored.
    explicit DialogSheet(std::function<void(ModalDialog&)> buildDialog)
        : Sheet(pageDocument), build(std::move(buildDialog)) {
        addPicture("page", paintPage);
        onShown = [this] {
            build(dialog);
            dialog.show(*this, [](int) {});
        };
    }

    // Runs before the members and the page are destroyed, so the dialog closes while the sheet it
    // was shown on still exists.
    ~DialogSheet() override { dialog.close(); }

private:
    std::function<void(ModalDialog&)> build;
    ModalDialog dialog;
};

} // namespace

std::unique_ptr<Sheet> makeDialogSheet() {
    return std::make_unique<DialogSheet>([](ModalDialog& dialog) {
        dialog.setup("Save preset",
                     "The preset *Warm Pad* has unsaved changes.\nSave them before loading "
                     "\"Glass*Bells\"?",
                     {"Discard", "Cancel", "Save"}, nullptr);
    });
}

std::unique_ptr<Sheet> makeProgressSheet() {
    return std::make_unique<DialogSheet>([](ModalDialog& dialog) {
        dialog.setup("Batch processing", "Converting *214* presets", {"Stop"}, nullptr);
        dialog.addComboBox("format", {"Current format", "Previous format"}, 268, 28);
        dialog.addSpacer(12);
        // No job runs behind this dialog: both bars stay at the values written here.
        dialog.addProgressBar("presets")->progress = 0.46;
        dialog.addSpacer(8);
        dialog.addProgressBar("samples")->progress = 0.8;
        dialog.footnote = "Pads/Warm Pad.fxp";
    });
}

} // namespace Kivo::gallery
