/*
 * Gathers the samples of the selected sources into allSamples, sorts them by name and filters them
 * by the search text into shownSamples; selecting a row there loads that sample into the
 * oscillator's slot. The lists read their rows straight from shownSources and shownSamples, so a
 * list must be refreshed whenever its array changes. Two flags mark selections made by code, which
 * must neither gather samples again nor load one. Closing goes through an async update, because
 * onClose deletes the browser.
 */
#include "ui/parts/oscillators/browser/GUI_SampleBrowser.h"

#include "engine/OS.h"
#include "framework/caches/SampleNameCache.h"
#include "samples/ContentPacks.h"
#include "services/images/ExpansionIcons.h"
#include "ui/dialogs/Modal.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/Shadows.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/oscillators/browser/SampleNames.h"
#include "ui/skin/SkinSupport.h"

#include <numeric>

namespace OSHelpers::Samples {

// "/dr kick" gives sources "dr" and samples "kick", "/dr" gives sources alone, and "/ kick" leaves
// the sources empty. Text without the slash is passed on untrimmed.
SampleSearch parseSampleSearch(const juce::String& text) {
    if (!text.startsWith("/"))
        return {{}, text};
    const auto words = text.substring(1);
    if (!words.containsChar(' '))
        return {words.trim(), {}};
    return {words.upToFirstOccurrenceOf(" ", false, false).trim(),
            words.fromFirstOccurrenceOf(" ", false, false).trim()};
}

juce::StringArray filterSourceEntries(const juce::StringArray& entries,
                                      const SampleSearch& search) {
    if (search.sources.isEmpty())
        return entries;
    // The loop starts at 2 because arrangeSources puts these two entries first. "User Samples" and
    // the later separators are tested like the other entries, so "/dr" drops them.
    juce::StringArray shown{allSamplesEntry, separatorEntry};
    for (int i = 2; i < entries.size(); ++i)
        if (entries[i].containsIgnoreCase(search.sources))
            shown.add(entries[i]);
    return shown;
}

juce::StringArray filterSampleEntries(const juce::StringArray& entries,
                                      const SampleSearch& search) {
    if (search.sources.isEmpty() && search.samples.isEmpty())
        return entries;
    juce::StringArray shown;
    // Both halves must match, and an empty search half matches everything. Only the first slash
    // divides an entry, so a sample's name may hold more of them.
    for (const auto& entry : entries)
        if (entry.upToFirstOccurrenceOf("/", false, false).containsIgnoreCase(search.sources) &&
            entry.fromFirstOccurrenceOf("/", false, false).containsIgnoreCase(search.samples))
            shown.add(entry);
    return shown;
}

// Sources C, A and B with C as favourite give "All Samples", "---", "User Samples", "---", C,
// "---", A, B. Favourites are matched without regard to case, and a repeated name is listed once.
juce::StringArray arrangeSources(const juce::StringArray& displayNames,
                                 const juce::StringArray& favourites) {
    juce::StringArray favoured, others;
    for (const auto& name : displayNames)
        (favourites.contains(name, true) ? favoured : others).addIfNotAlreadyThere(name);
    favoured.sortNatural();
    others.sortNatural();
    juce::StringArray entries{allSamplesEntry, separatorEntry, Kivo::userSamplesName};
    // An empty group adds no separator either, so two separators never stand together.
    for (const auto* group : {&favoured, &others})
        if (!group->isEmpty()) {
            entries.add(separatorEntry);
            entries.addArray(*group);
        }
    return entries;
}

// "&Basic&Saw" becomes "Basic: Saw". The first character is cut without a look at it, so the name
// must carry its marker.
juce::String wavetableShownName(const juce::String& name) {
    return name.substring(1).replace("&", ": ");
}

} // namespace OSHelpers::Samples

namespace {

using namespace OSHelpers::Samples;

constexpr int contentSize = 500, margin = 20, entryHeight = 24, titleHeight = 25;
constexpr int searchHeight = 33, listGap = 10, closeSize = 16;
constexpr float hitCorner = 22.0f, iconSize = 16.0f;
constexpr int maxSearchLength = 128;

// Entries that cannot become favourites. The empty case also covers a row outside the list, for
// which a StringArray gives an empty string.
bool isFixedEntry(const juce::String& entry) {
    return entry == allSamplesEntry || entry == separatorEntry || entry == Kivo::userSamplesName ||
           entry.isEmpty();
}

// Without a slash the whole entry counts as the source, and namePart gives an empty string.
juce::String sourcePart(const juce::String& entry) {
    return entry.upToFirstOccurrenceOf("/", false, false);
}

juce::String namePart(const juce::String& entry) {
    return entry.fromFirstOccurrenceOf("/", false, false);
}

juce::Path dotsIcon(juce::Rectangle<float> area) {
    juce::Path dots;
    // An area 12 wide gives a step of 4, dots of radius 1.2 and centres at 2, 6 and 10.
    const float step = area.getWidth() / 3.0f, radius = step * 0.3f;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            dots.addEllipse(area.getX() + step * (float(column) + 0.5f) - radius,
                            area.getY() + step * (float(row) + 0.5f) - radius, 2 * radius,
                            2 * radius);
    return dots;
}

} // namespace

/// The lists draw and report through these.
class GUI_SampleBrowser::SourceList final : public Kivo::GUI_Listbox {
public:
    explicit SourceList(GUI_SampleBrowser& owner) : owner(owner) {
        setRowHeight(entryHeight);
        setMultipleSelectionEnabled(true);
        setTitle("expansions");
        setModel(this);
    }
    int getNumRows() override { return owner.shownSources.size(); }
    juce::String getNameForRow(int row) override { return owner.shownSources[row]; }
    bool isRowSelectable(int row) override { return owner.shownSources[row] != separatorEntry; }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                          bool selected) override;
    void selectedRowsChanged(int) override {
        // restoreSourceSelection clears and selects rows one after another; without this test each
        // step would gather and sort the samples again.
        if (!owner.restoringSources)
            owner.sourcesChanged();
    }

private:
    GUI_SampleBrowser& owner;
};

// Unlike the source list, this one does not turn on multiple selection, so its selected row names
// the one sample to load.
class GUI_SampleBrowser::SampleList final : public Kivo::GUI_Listbox {
public:
    explicit SampleList(GUI_SampleBrowser& owner) : owner(owner) {
        setRowHeight(entryHeight);
        setTitle("samples");
        setModel(this);
    }
    int getNumRows() override { return owner.shownSamples.size(); }
    juce::String getNameForRow(int row) override { return namePart(owner.shownSamples[row]); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                          bool selected) override;
    void selectedRowsChanged(int) override { owner.loadSelectedSample(); }

private:
    GUI_SampleBrowser& owner;
};

void GUI_SampleBrowser::SourceList::paintListBoxItem(int row, juce::Graphics& g, int width,
                                                     int height, bool selected) {
    const auto entry = owner.shownSources[row];
    const auto text = findColour(Kivo::Colour::text, true);
    // A separator is drawn as a line only and returns before the row background, so it shows
    // neither hover nor selection.
    if (entry == separatorEntry) {
        g.setColour(text.withMultipliedAlpha(0.5f));
        g.drawLine(2.0f, float(height) / 2, float(width - 4), float(height) / 2);
        return;
    }
    const bool hovered = row == getHoverRow();
    paintRowBackground(g, width, height, selected, hovered);
    // The icon is centred in a square as wide as the row is high: in a row of 24 it spans 4 to 20,
    // and the text starts after that square.
    const auto icon = juce::Rectangle<float>(iconSize, iconSize)
                          .withCentre({float(height) / 2, float(height) / 2});
    const auto colour = text.withMultipliedAlpha(selected ? 1.0f : 0.5f);
    g.setColour(colour);
    if (entry == allSamplesEntry)
        g.fillPath(dotsIcon(icon.reduced(2.0f)));
    else if (entry == Kivo::userSamplesName)
        g.fillPath(Kivo::getIconImage(Kivo::Icons::boreal_solidUser, 0, icon));
    else
        ExpansionIcons::getInstance()->drawIcon(g, getExpansionSampleFolder(entry), icon,
                                                hovered || selected, colour);
    const int x = outline / 2 + height;
    paintRowText(entry, g, x, width - x, height, selected, false, hovered, -1, 0,
                 Kivo::Colour::text);
}

void GUI_SampleBrowser::SampleList::paintListBoxItem(int row, juce::Graphics& g, int width,
                                                     int height, bool selected) {
    const auto entry = owner.shownSamples[row];
    const bool hovered = row == getHoverRow();
    paintRowBackground(g, width, height, selected, hovered);
    const auto colour =
        findColour(Kivo::Colour::text, true).withMultipliedAlpha(selected ? 1.0f : 0.5f);
    // The icon comes from the sample's own source, which tells rows apart when several sources are
    // listed together.
    const auto source = sourcePart(entry);
    const auto icon = juce::Rectangle<float>(iconSize, iconSize)
                          .withCentre({float(height) / 2, float(height) / 2});
    g.setColour(colour);
    if (source == Kivo::userSamplesName)
        g.fillPath(Kivo::getIconImage(Kivo::Icons::boreal_solidUser, 0, icon));
    else
        ExpansionIcons::getInstance()->drawIcon(g, getExpansionSampleFolder(source), icon,
                                                hovered || selected, colour);
    auto name = namePart(entry);
    // Only the drawn text loses the marker; the entry keeps it, because loading needs the full
    // name.
    if (owner.isWavetable())
        name = wavetableShownName(name);
    const int x = outline / 2 + height;
    paintRowText(name, g, x, width - x, height, selected, false, hovered, -1, 0,
                 Kivo::Colour::text);
}

GUI_SampleBrowser::GUI_SampleBrowser(EditorContext& context, int slot)
    : context(context), slot(slot), search(Kivo::Icons::searchField),
      sourceList(std::make_unique<SourceList>(*this)),
      sampleList(std::make_unique<SampleList>(*this)) {
    content.setBounds(0, 0, contentSize, contentSize);
    closeButton.setTitle("close");
    closeButton.onClick = [this] { close(); };
    search.editor.setInputRestrictions(maxSearchLength);
    search.editor.setFontFollowsHeight(false);
    search.editor.setPassClicks();
    search.editor.useStandardFocusOnClick();
    search.editor.onTextChange = [this] { searchChanged(); };
    sourceList->addListener(this);
    for (juce::Component* child :
         {(juce::Component*)&search, (juce::Component*)sourceList.get(),
          (juce::Component*)sampleList.get(), (juce::Component*)&closeButton})
        content.addAndMakeVisible(child);
    addAndMakeVisible(content);

    // The sources must be listed before a row can be chosen below. That choice reports a changed
    // selection, which gathers the samples and fills the second list.
    rebuildLists(false);
    sourceList->setColour(juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    sampleList->setColour(juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    int row = 0;
    if (!context.getOS().isSampleBrowserShowingAll()) {
        const auto folder = sourcePart(currentSampleId());
        // A source that is not listed gives -1, which becomes row 0, "All Samples".
        row = std::max(0, shownSources.indexOf(getSampleDisplayName(folder)));
    }
    sourceList->selectRow(row);
}

GUI_SampleBrowser::~GUI_SampleBrowser() {
    cancelPendingUpdate();
    // Row 0 is "All Samples". The next browser reads this in its constructor to decide whether to
    // start there or on the current sample's source.
    context.getOS().setSampleBrowserShowingAll(sourceList->isRowSelected(0));
    // The pointer clears itself when the window goes first, so the listener is removed only from a
    // window that still exists.
    if (listenedTo != nullptr)
        listenedTo->removeMouseListener(this);
    sourceList->removeListener(this);
}

bool GUI_SampleBrowser::isWavetable() const {
    return context.image().oscillators[size_t(slot)].type == Kivo::OscillatorType::wavetable;
}

juce::String GUI_SampleBrowser::currentSampleId() const {
    const auto& name = context.image().oscillatorNames[size_t(slot)].path;
    // The length is passed along because a string view need not end in a null character.
    return juce::String::fromUTF8(name.view().data(), int(name.view().size()));
}

// Texts are kept instead of row numbers, because filtering and regrouping move the rows. They come
// in row order, which the comparison in restoreSourceSelection relies on.
juce::StringArray GUI_SampleBrowser::selectedSourceTexts() const {
    juce::StringArray texts;
    for (int row = 0; row < shownSources.size(); ++row)
        if (sourceList->isRowSelected(row) && shownSources[row] != separatorEntry)
            texts.add(shownSources[row]);
    return texts;
}

void GUI_SampleBrowser::restoreSourceSelection(const juce::StringArray& texts) {
    // The samples are gathered again only when the sources shown as selected are others now: a
    // keystroke that keeps them only filters what was gathered.
    {
        const juce::ScopedValueSetter quiet(restoringSources, true);
        sourceList->deselectAllRows();
        // The last argument keeps the rows selected so far, so several sources can be restored.
        // Texts that are no longer listed are passed over.
        for (const auto& text : texts)
            if (const int row = shownSources.indexOf(text); row >= 0)
                sourceList->selectRow(row, true, false);
        // With no source left the sample list would have nothing to show, so the selection falls
        // back to "All Samples".
        if (sourceList->getNumSelectedRows() == 0)
            sourceList->selectRow(0);
    }
    // With "Drums" selected, typing "/dr" keeps the same texts and gathers nothing. Typing "/ba"
    // hides it, "All Samples" takes its place, and the samples are gathered anew.
    if (selectedSourceTexts() != texts)
        sourcesChanged();
}

void GUI_SampleBrowser::rebuildLists(bool keepSelection) {
    // Read before shownSources is replaced, since the list's selected rows are positions in the
    // old array.
    const auto remembered = selectedSourceTexts();
    auto categories = OS::getSampleSourceNames();
    categories.removeString(SampleNameCache::oscillatorCategory, true);
    // arrangeSources adds this entry itself, in a fixed place; left in, it would be listed twice.
    categories.removeString(Kivo::userSamplesName, true);
    const auto names = SampleNameCache::getInstance();
    if (isWavetable())
        for (int i = categories.size(); --i >= 0;)
            if (!names->hasMarkerEntry(categories[i]))
                categories.remove(i);
    // From here on the entries carry display names; getExpansionSampleFolder turns them back
    // wherever samples or icons are looked up.
    juce::StringArray shown;
    for (const auto& category : categories)
        shown.add(getSampleDisplayName(category));
    sourceEntries = arrangeSources(shown, context.getPreferences().favoriteEditorExpansions.get());
    shownSources = filterSourceEntries(sourceEntries, parseSampleSearch(search.editor.getText()));
    sourceList->refresh();
    // Without keepSelection the caller has to select a row itself, as the constructor does.
    if (keepSelection)
        restoreSourceSelection(remembered);
}

juce::StringArray GUI_SampleBrowser::samplesOf(const juce::String& sourceEntry) const {
    if (sourceEntry == separatorEntry || sourceEntry.isEmpty())
        return {};
    auto names = SampleNameCache::getInstance()->getNames(getExpansionSampleFolder(sourceEntry));
    const bool wavetable = isWavetable();
    for (int i = names.size(); --i >= 0;)
        if (names[i].startsWith("&") != wavetable)
            names.remove(i);
    return names;
}

void GUI_SampleBrowser::sourcesChanged() {
    allSamples.clear();
    // "All Samples" outweighs other rows selected with it. It gathers from the full category list,
    // not from shownSources, so the result still holds when the source search changes.
    if (!sourceList->isRowSelected(0)) {
        for (int row = 0; row < shownSources.size(); ++row)
            if (sourceList->isRowSelected(row))
                for (const auto& name : samplesOf(shownSources[row]))
                    allSamples.add(shownSources[row] + "/" + name);
    } else {
        auto categories = OS::getSampleSourceNames();
        categories.removeString(SampleNameCache::oscillatorCategory, true);
        categories.removeString(Kivo::userSamplesName, true);
        // Taken out and added again, so that the user's samples come exactly once and after the
        // other sources.
        categories.add(Kivo::userSamplesName);
        for (const auto& category : categories) {
            const auto shown = getSampleDisplayName(category);
            for (const auto& name : samplesOf(shown))
                allSamples.add(shown + "/" + name);
        }
    }
    // Equal names keep the order of their sources; each name is cut out once.
    std::vector<juce::String> sampleNames;
    sampleNames.reserve(size_t(allSamples.size()));
    for (const auto& entry : allSamples)
        sampleNames.push_back(namePart(entry));
    std::vector<int> order(size_t(allSamples.size()));
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted because std::ranges::sort is not stable: the lower index settles a tie.
    // Names b, a, a give the order 1, 2, 0. The natural comparison puts "Kick 2" before "Kick 10"
    // and ignores case.
    std::ranges::sort(order, [&](int a, int b) {
        const int byName = sampleNames[size_t(a)].compareNatural(sampleNames[size_t(b)], false);
        return byName != 0 ? byName < 0 : a < b;
    });
    juce::StringArray sorted;
    for (const int i : order)
        sorted.add(allSamples[i]);
    allSamples = std::move(sorted);
    // allSamples itself stays unfiltered, so a later keystroke can widen the result without
    // gathering again.
    shownSamples = filterSampleEntries(allSamples, parseSampleSearch(search.editor.getText()));
    sampleList->refresh();
    selectCurrentSample();
}

void GUI_SampleBrowser::selectCurrentSample() {
    const auto id = currentSampleId();
    // The stored id starts with the folder, the rows with the display name, so the source half is
    // translated before the search.
    const auto key = getSampleDisplayName(sourcePart(id)) + "/" + namePart(id);
    // The list reports a selection while selectRow is still running; the flag makes
    // loadSelectedSample ignore that report.
    const juce::ScopedValueSetter quiet(selectingFromCode, true);
    if (const int row = shownSamples.indexOf(key); row >= 0) {
        sampleList->selectRow(row);
    } else {
        // The current sample may be filtered out or belong to a source that is not selected. No
        // row is marked then, and the list goes back to its top.
        sampleList->deselectAllRows();
        sampleList->scrollToEnsureRowIsOnscreen(0);
    }
}

void GUI_SampleBrowser::searchChanged() {
    const auto remembered = selectedSourceTexts();
    shownSources = filterSourceEntries(sourceEntries, parseSampleSearch(search.editor.getText()));
    sourceList->refresh();
    // The sources come first, because this call may replace allSamples, which is filtered below.
    // That filtering is still needed when the selection stayed and nothing was gathered.
    restoreSourceSelection(remembered);
    shownSamples = filterSampleEntries(allSamples, parseSampleSearch(search.editor.getText()));
    sampleList->refresh();
    selectCurrentSample();
    repaint();
}

void GUI_SampleBrowser::loadSelectedSample() {
    if (selectingFromCode)
        return;
    // With no row selected the index is -1, for which the array gives an empty string, and nothing
    // is loaded.
    const auto entry = shownSamples[sampleList->getSelectedRow()];
    if (entry.isEmpty())
        return;
    // Rebuilds the id in its stored form, folder and name, so that it can be compared with the
    // current one. Choosing the sample that already plays does not load it again.
    const auto id = getExpansionSampleFolder(sourcePart(entry)) + "/" + namePart(entry);
    if (id == currentSampleId())
        return;
    context.getOS().loadOscillatorSample(slot, id);
    context.refreshAll();
}

void GUI_SampleBrowser::listboxItemClicked(Kivo::GUI_Listbox& list, int row,
                                           const juce::MouseEvent& event) {
    // The list is checked before the row is used, since the row is a position in shownSources only
    // if the click came from the source list.
    if (&list != sourceList.get() || !event.mods.isPopupMenu() || isFixedEntry(shownSources[row]))
        return;
    showFavouriteMenu(shownSources[row]);
}

void GUI_SampleBrowser::showFavouriteMenu(const juce::String& entry) {
    auto& favourites = context.getPreferences().favoriteEditorExpansions;
    const bool isFavourite = favourites.get().contains(entry, true);
    juce::PopupMenu menu;
    menu.addItem(1, isFavourite ? "Remove '" + entry + "' from favorite expansions"
                                : "Add '" + entry + "' to favorite expansions");
    // The menu returns at once and its answer comes later, when the browser may be gone; the
    // callback checks this pointer before it uses it. The preferences are held by reference and
    // must outlive the menu.
    juce::Component::SafePointer<GUI_SampleBrowser> self(this);
    auto& preferences = context.getPreferences();
    menu.showMenuAsync(
        juce::PopupMenu::Options()
            .withTargetComponent(this)
            .withMousePosition()
            .withParentComponent(findParentComponentOfClass<juce::AudioProcessorEditor>()),
        [self, entry, isFavourite, &preferences](int chosen) {
            // Dismissing the menu gives 0.
            if (chosen != 1 || self == nullptr)
                return;
            // Read again at the time of the choice, so that changes made while the menu was open
            // are kept. Whether to add or remove was fixed earlier, to match the text the user
            // saw.
            auto list = preferences.favoriteEditorExpansions.get();
            if (isFavourite)
                list.removeString(entry, true);
            else
                list.add(entry);
            preferences.favoriteEditorExpansions.set(list);
            preferences.save();
            // The entry moves to the other group, so the rows are rebuilt and the selection is
            // found again by its text.
            self->rebuildLists(true);
        });
}

void GUI_SampleBrowser::showAt(juce::Component& newAnchor) {
    anchor = &newAnchor;
    setSize(newAnchor.getWidth() + 2 * margin, content.getHeight() + 2 * margin);
    // Without a skin root above the anchor the browser is sized but never shown.
    auto* root = newAnchor.findParentComponentOfClass<Kivo::SkinSupport>();
    if (root == nullptr)
        return;
    const auto area = root->getLocalArea(&newAnchor, newAnchor.getLocalBounds());
    // The margin lies outside the visible panel. For an anchor 300 wide whose right edge is at
    // 400, the browser is 340 wide and starts at 80, so the panel spans 100 to 400. Its lower edge
    // meets the anchor's top in the same way.
    setTopLeftPosition(area.getRight() - getWidth() + margin, area.getY() - getHeight() + margin);
    setLookAndFeel(&newAnchor.getLookAndFeel());
    root->addAndMakeVisible(this);
    toFront(false);
    if (auto* top = newAnchor.getTopLevelComponent()) {
        listenedTo = top;
        // With true the browser also hears presses on the window's nested children, which is how
        // mouseDown learns of clicks outside it.
        top->addMouseListener(this, true);
    }
    applySearchFieldStyle();
}

// Colours are looked up through the parents, so this runs after the browser has joined the root.
// They are copied into the field, so a later change of colours needs another call.
void GUI_SampleBrowser::applySearchFieldStyle() {
    const auto text = findColour(Kivo::Colour::text, true);
    auto& editor = search.editor;
    editor.applyFontToAllText(Kivo::getFontFor(*this, Kivo::FontWeight::regular, 12.0f));
    editor.setTextToShowWhenEmpty("Search samples", findColour(Kivo::Colour::textSecondary, true));
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::textColourId, text);
    editor.setColour(juce::TextEditor::focusedOutlineColourId, text);
    search.getProperties().set("borderWidth", 1.0);
    search.historyBackgroundColour = findColour(Kivo::Colour::containerBG, true);
    search.setColour(0x3000300, juce::Colours::transparentBlack.interpolatedWith(text, 0.33f));
    search.setColour(0x3000301, juce::Colours::transparentBlack.interpolatedWith(text, 0.66f));
}

// Runs from the message loop, when the button or mouse handler that asked for closing has
// returned. After onClose no member may be touched.
void GUI_SampleBrowser::handleAsyncUpdate() {
    if (onClose)
        onClose(); // deletes this
}

// Hears presses on the browser itself as well as those from the window it listens to, so it has to
// sort out which of them lie outside. An open modal dialog keeps the browser open.
void GUI_SampleBrowser::mouseDown(const juce::MouseEvent& event) {
    if (Kivo::Modal::isAnyOpen())
        return;
    if (event.originalComponent == this || isParentOf(event.originalComponent))
        return;
    // A press on the anchor or one of its children does not close the browser from here.
    if (anchor != nullptr && (anchor->isMouseOver(true)))
        return;
    close();
}

bool GUI_SampleBrowser::hitTest(int x, int y) {
    juce::Path panel;
    // The margin only holds the shadow. A press there falls through to the component beneath and
    // so counts as a click outside.
    panel.addRoundedRectangle(getLocalBounds().reduced(margin).toFloat(), hitCorner);
    return panel.contains(juce::Point<float>(float(x), float(y)), 1.0f) && Component::hitTest(x, y);
}

void GUI_SampleBrowser::resized() {
    content.setBounds(getLocalBounds());
    // At 340 by 540, w is 280 and h is 480. The search field starts at 55, the lists at 98 with a
    // height of 412, and they end at 510. The minimums keep every size from going negative when
    // the browser is small.
    const int w = std::max(getWidth() - 60, 0), h = std::max(getHeight() - 60, 0);
    const int t = std::min(h, titleHeight);
    const int s = std::min(h - t, searchHeight);
    search.setBounds(30, t + 30, w, s);
    const int gap = std::min(h - t - s, listGap);
    const int top = t + 30 + s + gap, listHeight = h - t - s - gap;
    sourceList->setBounds(30, top, w / 2, listHeight);
    // Takes the odd pixel that halving the width leaves over.
    sampleList->setBounds(30 + w / 2, top, w - w / 2, listHeight);
    closeButton.setBounds(getWidth() - 40, 24, closeSize, closeSize);
    // The constructor selects rows while the lists still have no size, so they are scrolled into
    // view here.
    sourceList->scrollToSelectedRow();
    sampleList->scrollToSelectedRow();
}

void GUI_SampleBrowser::paint(juce::Graphics& g) {
    const auto panel = getLocalBounds().reduced(margin);
    // The shadow needs the skin's own look-and-feel; with another one the panel is drawn without
    // it.
    if (auto* look = dynamic_cast<Kivo::LookAndFeel*>(&getLookAndFeel()))
        Kivo::drawCachedShadow(*look, g, panel, {0, 2}, 20, juce::Colours::black, 3.0f);
    const auto text = findColour(Kivo::Colour::text, true);
    Kivo::GUI_LookAndFeel::drawSplitRoundedBox(
        g, findColour(Kivo::Colour::primary, true), text.withMultipliedAlpha(0.1f),
        findColour(Kivo::Colour::buttonsForeground, true), panel.toFloat(), float(titleHeight),
        Kivo::getCornerSizeFor(*this, Kivo::Corner::rounded));
    g.setColour(text);
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::regular, 12.0f));
    // The title's top and height match the margin and the upper strip of the split box, so the
    // text is centred in that strip.
    g.drawText("Samples", juce::Rectangle<int>(27, 20, std::max(getWidth() - 40, 0), titleHeight),
               juce::Justification::centredLeft, false);
}
