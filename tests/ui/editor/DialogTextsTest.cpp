/*
 * Opens an editor so that its texts are installed for the process, then looks up a title (_h) and
 * a message (_b) for each listed key. juce::translate hands back its argument when it finds no
 * text, which is how a missing entry shows.
 */
#include "ui/editor/EditorFixture.h"

namespace Kivo::test {
namespace {

/// Every key that the engine's start-up notices and part-preset functions can hand the editor.
constexpr const char* engineKeys[] = {
    // Start-up notices.
    "user_folder_access", "update_available", "no_lib", "corrupted", "future_format",
    "update_needed", "out_of_memory", "missing_expansion", "unknown_expansion", "file_missing",
    "file_missing_exp", "file_corrupt", "plugin_out_of_date",
    // Part presets.
    "fx_load_error", "fx_unknown_format", "fx_save_error", "tg_load_error", "tg_old_format",
    "tg_unknown_format", "tg_save_error", "arp_old_format", "arp_unknown_format", "arp_load_error",
    "arp_save_error", "plb_rename_error"};

TEST_F(EditorTest, EveryKeyTheEngineReturnsHasATitleAndAMessage) {
    openEditor();
    for (const juce::String key : engineKeys)
        for (const char* suffix : {"_h", "_b"}) {
            const auto text = juce::translate(key + suffix);
            EXPECT_NE(text, key + suffix) << "no text for " << key << suffix;
            // Looks for a backslash followed by the letter n, which a line break that was never
            // unescaped would leave.
            EXPECT_FALSE(text.contains("\\n")) << key << suffix << " keeps an escape";
        }
    EXPECT_EQ(juce::translate("PLUGIN_OUT_OF_DATE_H"), juce::translate("plugin_out_of_date_h"))
        << "keys compare ignoring case";
    // A quotation mark inside a message has to survive, with the characters after it.
    EXPECT_TRUE(juce::translate("plb_rename_error_b").contains("\" # @"));
}

} // namespace
} // namespace Kivo::test
