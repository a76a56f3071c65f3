/*
 * Switches between child pages, of which one at most is current, and remembers the focus for each.
 * A switch runs leaveCurrent() and then makeCurrent(), which keep the current page, its name and
 * its index in step. Pages are held by weak pointers and are deleted only in closeCurrentPage().
 */
#include "ui/views/MoraComponentPages.h"

namespace Kivo {
namespace {

void refocus(const juce::WeakReference<juce::Component>& component) {
    // grabKeyboardFocus() expects a component on screen, so one that is deleted or hidden is
    // passed over.
    if (auto* target = component.get(); target != nullptr && target->isShowing())
        target->grabKeyboardFocus();
}

} // namespace

MoraComponentPages::MoraComponentPages(bool shouldFillPages) : fillPages(shouldFillPages) {
    setInterceptsMouseClicks(false, true);
    setTitle("pages");
    setDescription("pages");
    setFocusContainerType(FocusContainerType::focusContainer);
}

MoraComponentPages::~MoraComponentPages() {
    if (auto* shown = current.get())
        shown->setVisible(false);
    pages.clear();
}

void MoraComponentPages::addPage(juce::Component* page) {
    pages.push_back({page, nullptr});
    addChildComponent(page);
}

void MoraComponentPages::leaveCurrent() {
    // The focus is read before the page is hidden, since JUCE moves it out of a component that
    // becomes invisible.
    if (juce::isPositiveAndBelow(currentIndex, getNumPages()))
        pages[static_cast<size_t>(currentIndex)].lastFocus =
            juce::Component::getCurrentlyFocusedComponent();
    if (auto* shown = current.get()) {
        shown->setVisible(false);
        current = nullptr;
        currentName = {};
        currentIndex = -1;
    }
}

void MoraComponentPages::makeCurrent(Entry& entry) {
    auto* page = entry.page.getComponent();
    if (page == nullptr)
        return;
    current = page;
    currentName = page->getName();
    // `entry` has to be the element inside `pages`; the address of a copy would give a meaningless
    // index.
    currentIndex = static_cast<int>(&entry - pages.data());
    page->setVisible(true);
    refocus(entry.lastFocus);
}

void MoraComponentPages::showPage(const juce::String& name) {
    if (name == currentName)
        return;
    // Runs before the search, so a name that no page bears leaves none shown.
    leaveCurrent();
    for (auto& entry : pages)
        if (entry.page != nullptr && entry.page->getName() == name) {
            makeCurrent(entry);
            return;
        }
}

void MoraComponentPages::showPageAt(int index) {
    if (!juce::isPositiveAndBelow(index, getNumPages()))
        return;
    auto& entry = pages[static_cast<size_t>(index)];
    auto* page = entry.page.getComponent();
    if (page == current.get())
        return;
    leaveCurrent();
    makeCurrent(entry);
}

void MoraComponentPages::closeCurrentPage() {
    if (auto* shown = current.get())
        shown->setVisible(false);
    current = nullptr;
    currentName = {};
    currentIndex = -1;
    // The list is emptied before the first delete, so a page whose destructor calls back into the
    // host finds no pages. The pages must come from `new`.
    auto owned = std::move(pages);
    pages.clear();
    for (auto& entry : owned)
        delete entry.page.getComponent();
}

void MoraComponentPages::parentHierarchyChanged() {
    // Gives the focus back when the current page was chosen before the host was on screen, where
    // refocus() does nothing.
    if (current.get() != nullptr && juce::isPositiveAndBelow(currentIndex, getNumPages()))
        refocus(pages[static_cast<size_t>(currentIndex)].lastFocus);
}

void MoraComponentPages::resized() {
    if (!fillPages)
        return;
    for (auto& entry : pages)
        if (auto* page = entry.page.getComponent())
            page->setBounds(getLocalBounds());
}

} // namespace Kivo
