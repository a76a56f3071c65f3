// The layer page's tabs serve every layer button bar.

#include "ui/editor/layertabs/LayerTabFactory.h"
#include "ui/pages/layers/GUI_LayerButton.h"

std::unique_ptr<LayerTab> makeLayerTab(EditorContext& editor, LayerTab::Style style) {
    return std::make_unique<GUI_LayerButton>(editor, style);
}
