#pragma once
/// The stored state of the editor's pages, which the host saves with each instance. Message thread.

#include "model/FixedText.h"
#include "model/Record.h"

namespace Kivo {

enum class PatternEditTool : uint8_t { pencil, paint, lasso, eraser };

/// What kind of item an inspector shows.
enum class InspectedKind : uint8_t { nothing, fxGroup, oscillator, layer };

enum class OverviewMode : uint8_t { layers, modifiers };

} // namespace Kivo

struct INSTANCE_UI_PRESET {
    static constexpr float scaleNotSet = -1.0f;

    Kivo::FixedText<64> skin{"---"};
    Kivo::FixedText<64> retroSkin{"retro-white"};
    float scale = scaleNotSet;
    Kivo::Reserved<4> reservedAfterScale{};
    uint64_t currentPage = 0; ///< XXH64 of the page's name
    uint8_t legacyViewFlag = 0;
    uint8_t upgradedViewFlag = 1; ///< nothing reads these two; the upgrade sets this one
    uint8_t keyboardShown = 0;
    int8_t lcdContrast = 80; ///< 0..100
    Kivo::Reserved<4> reservedTail{};
};
static_assert(Kivo::isStoredAs<INSTANCE_UI_PRESET>(152));
static_assert(offsetof(INSTANCE_UI_PRESET, currentPage) == 136);

struct INSTANCE_UI_ARP_SEQ_PRESET {
    /// The preset's own arpeggiator is tab 0, that of layer n is tab n + 1.
    static constexpr int numTabs = Kivo::numLayers + 1;

    template <typename Value>
    using PerTab = std::array<Value, numTabs>;

    Kivo::PatternEditTool patternEditTool = Kivo::PatternEditTool::pencil;
    uint8_t followPlayPosition = 1;
    uint8_t auditionPatternNotes = 1;
    Kivo::Reserved<1> reserved{};
    int32_t selectedTab = 0;

    // All in pixels.
    PerTab<float> arpEditorStepWidth = Kivo::filledWith<numTabs>(87.875f);
    PerTab<int32_t> arpEditorScroll{};
    Kivo::Reserved<136> reservedAfterArpEditor{};
    PerTab<float> seqEditorStepWidth{83.0f, 83.0f};
    PerTab<int32_t> seqEditorScroll{};
    PerTab<float> seqEditorRowHeight{};
    PerTab<int32_t> seqEditorScrollY{};
};
static_assert(Kivo::isStoredAs<INSTANCE_UI_ARP_SEQ_PRESET>(552));
static_assert(offsetof(INSTANCE_UI_ARP_SEQ_PRESET, seqEditorStepWidth) == 280);

struct INSTANCE_UI_ROUTING_PRESET {
    uint8_t autoFit = 1; ///< until the user zooms or scrolls
    uint8_t showInspector = 1;
    Kivo::InspectedKind selectionType = Kivo::InspectedKind::nothing;
    int8_t selectionIndex = 0; ///< -1 for none
    int32_t viewX = 0;
    int32_t viewY = 0;
    float zoom = 1.0f; ///< 0 counts as 1

    // How far the inspector was scrolled for each item, in pixels.
    std::array<int16_t, Kivo::numOscillators> oscillatorScroll{};
    std::array<int16_t, Kivo::numLayers> layerScroll{};
    std::array<int16_t, Kivo::numFxGroups> groupScroll{};
    Kivo::Reserved<2> reserved{};
};
static_assert(Kivo::isStoredAs<INSTANCE_UI_ROUTING_PRESET>(212));
static_assert(offsetof(INSTANCE_UI_ROUTING_PRESET, groupScroll) == 176);

struct INSTANCE_LIBRARIAN_PRESET {
    static constexpr int8_t defaultRowHeight = 28;
    /// A list with no scroll position kept shows its chosen row.
    static constexpr int32_t scrollNotSet = -1;

    int8_t resultRowHeight = defaultRowHeight;
    Kivo::FixedText<64> searchText;
    Kivo::Reserved<3> reserved{};
    uint32_t tagFilter = 0; ///< the lower half requires tags, the upper half excludes them
    std::array<uint64_t, 1024> selectedFolderHashes{}; ///< XXH64 of ids, up to the first 0
    std::array<uint16_t, 128> selectedCategoryIds{};   ///< up to the first 0
    uint64_t selectedPresetHash = 0;                   ///< XXH64 of the id, 0 for none
    int32_t folderScrollY = 0;                         ///< negative when not set
    int32_t spareScrollY = 0;
    int32_t resultScrollY = 0;    ///< negative when not set
    uint8_t groupsExpanded = 255; ///< a bit for each group of folders
    uint8_t groupsAsIcons = 0;    ///< likewise
    Kivo::Reserved<2> reservedTail{};
};
static_assert(Kivo::isStoredAs<INSTANCE_LIBRARIAN_PRESET>(8544));
static_assert(offsetof(INSTANCE_LIBRARIAN_PRESET, selectedFolderHashes) == 72);
static_assert(offsetof(INSTANCE_LIBRARIAN_PRESET, groupsExpanded) == 8540);

/// The retro panel's browser keeps the same state, but has no groups of folders.
struct INSTANCE_RETRO_LIBRARIAN_PRESET : INSTANCE_LIBRARIAN_PRESET {
    constexpr INSTANCE_RETRO_LIBRARIAN_PRESET() { groupsExpanded = 0; }
};
static_assert(Kivo::isStoredAs<INSTANCE_RETRO_LIBRARIAN_PRESET>(8544));

/// The overview beside the librarian, and its inspector.
struct INSTANCE_OVERVIEW_PRESET {
    uint8_t showInspector = 1;
    Kivo::InspectedKind selectionType = Kivo::InspectedKind::fxGroup;
    int8_t selectionIndex = Kivo::mainFxGroup;
    Kivo::OverviewMode mode = Kivo::OverviewMode::modifiers;
    int16_t inspectorScroll = 0; ///< pixels
};
static_assert(Kivo::isStoredAs<INSTANCE_OVERVIEW_PRESET>(6));
