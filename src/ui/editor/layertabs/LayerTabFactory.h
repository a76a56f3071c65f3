/// Makes the tabs of the layer button bar. For the message thread.
#pragma once

#include "ui/editor/layertabs/LayerTab.h"

#include <memory>

class EditorContext;

std::unique_ptr<LayerTab> makeLayerTab(EditorContext& editor, LayerTab::Style style);
