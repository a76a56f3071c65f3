/// The pop-up in which the user picks an oscillator's sample, or a wavetable oscillator's table:
/// its sources on the left, their samples on the right, filtered by a search field. A selection
/// loads at once; a click outside or the close button ends it. For the message thread.
#pragma once

#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/lists/GUI_Listbox.h"
#include "ui/widgets/text/SearchEditor.h"

#include <functional>

class EditorContext;

namespace OSHelpers::Samples {

inline constexpr const char* allSamplesEntry = "All Samples";
inline constexpr const char* separatorEntry = "---";

/// "/source words" first filters the sources, and what follows a space the sample names; any
/// other text filters the sample names alone.
struct SampleSearch {
    juce::String sources, samples;
};
SampleSearch parseSampleSearch(const juce::String& text);
/// "All Samples" and the separator stay; from the third entry on, those that hold the words.
juce::StringArray filterSourceEntries(const juce::StringArray& entries, const SampleSearch& search);
/// Entries are "source/name".
juce::StringArray filterSampleEntries(const juce::StringArray& entries, const SampleSearch& search);
/// "All Samples", "User Samples", then the favourite sources and the others, each group sorted
/// naturally and set off by a separator.
juce::StringArray arrangeSources(const juce::StringArray& displayNames,
                                 const juce::StringArray& favourites);
/// A wavetable's shown name: without its marker, its parts joined by ": ".
juce::String wavetableShownName(const juce::String& name);

} // namespace OSHelpers::Samples

class GUI_SampleBrowser : public juce::Component,
                          private juce::AsyncUpdater,
                          private Kivo::GUI_ListboxListener {
public:
    GUI_SampleBrowser(EditorContext& context, int slot);
    ~GUI_SampleBrowser() override;

    /// Places it above the anchor, its right edge on the anchor's, inside the skin's root.
    void showAt(juce::Component& anchor);
    /// Asks the opener to delete it, on the next turn of the message loop.
    void close() { triggerAsyncUpdate(); }

    /// The opener deletes the browser here.
    std::function<void()> onClose;

    void rebuildLists(bool keepSelection);
    void searchChanged();

    const juce::StringArray& getShownSources() const { return shownSources; }
    const juce::StringArray& getShownSamples() const { return shownSamples; }
    Kivo::GUI_Listbox& getSourceList() { return *sourceList; }
    Kivo::GUI_Listbox& getSampleList() { return *sampleList; }
    Kivo::SearchEditor& getSearchField() { return search; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool hitTest(int x, int y) override;
    void mouseDown(const juce::MouseEvent& event) override;

private:
    class SourceList;
    class SampleList;

    void handleAsyncUpdate() override;
    void listboxItemClicked(Kivo::GUI_Listbox& list, int row,
                            const juce::MouseEvent& event) override;

    bool isWavetable() const;
    juce::String currentSampleId() const;
    juce::StringArray selectedSourceTexts() const;
    void restoreSourceSelection(const juce::StringArray& texts);
    void sourcesChanged();
    juce::StringArray samplesOf(const juce::String& sourceEntry) const;
    void selectCurrentSample();
    void loadSelectedSample();
    void showFavouriteMenu(const juce::String& entry);
    void applySearchFieldStyle();

    EditorContext& context;
    const int slot;
    juce::Component::SafePointer<juce::Component> anchor;
    juce::Component::SafePointer<juce::Component> listenedTo;
    juce::Component content;
    Kivo::PathButton closeButton{"close", "light_times.svg", true, 0.2f};
    Kivo::SearchEditor search;
    std::unique_ptr<Kivo::GUI_Listbox> sourceList, sampleList;
    juce::StringArray sourceEntries, shownSources, allSamples, shownSamples;
    bool selectingFromCode = false;
    bool restoringSources = false; ///< the source list's selection is put back as it was
};
