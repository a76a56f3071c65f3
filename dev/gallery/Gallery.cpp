#include "gallery/Gallery.h"

namespace Kivo::gallery {

Gallery::Gallery(Skin skin)
    : look(skin == Skin::retro ? std::make_unique<GUI_RetroLookAndFeel>()
                               : std::make_unique<GUI_LumarLookAndFeel>()) {
    setLookAndFeel(look.get());
    setSize(Sheet::sheetWidth, Sheet::sheetHeight);
    addStandIns();
    getDefinitions("skin-definitions.json");
    loadSkin("---");

    // The retro skin sets only what its own panel shows, so it goes over the main one.
    if (skin == Skin::retro) {
        getDefinitions("retro-skin-definitions.json");
        loadSkin("retro-white");
    }
}

Gallery::~Gallery() {
    sheet.reset();
    setLookAndFeel(nullptr);
}

/// Hidden components at the places in the editor that the main skin has rules for.
void Gallery::addStandIns() {
    for (const char* path :
         {"hdr", "footer/macros", "backside", "pageContainer/arpeggiator/arpeggiator",
          "pageContainer/librarian/librarian/preview enable"}) {
        Component* parent = this;
        for (const auto& id : juce::StringArray::fromTokens(path, "/", {})) {
            if (parent->findChildWithID(id) == nullptr) {
                auto* standIn = standIns.add(std::make_unique<Component>());
                standIn->setComponentID(id);
                parent->addChildComponent(standIn);
            }
            parent = parent->findChildWithID(id);
        }
    }
}

void Gallery::show(const SheetEntry& entry) {
    sheet.reset();
    sheet = entry.make();
    sheet->setName(entry.name);
    addAndMakeVisible(*sheet);
    sheet->sendLookAndFeelChange();
    sheet->setBounds(getLocalBounds());
    if (sheet->onShown)
        sheet->onShown();
}

} // namespace Kivo::gallery
