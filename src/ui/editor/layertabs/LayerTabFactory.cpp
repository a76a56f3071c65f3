/*
 * Builds a PlainLayerTab for either style and hands ownership to the caller.
 */
#include "ui/editor/layertabs/LayerTabFactory.h"

#include "ui/editor/layertabs/PlainLayerTab.h"

std::unique_ptr<LayerTab> makeLayerTab(EditorContext& editor, LayerTab::Style style) {
    return std::make_unique<PlainLayerTab>(editor, style);
}
