/// Holds several full-size pages and shows one at a time, switched by name, by index or by a button
/// named like a page; each page gets back the focus it had when it was left. For the message
/// thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

class MoraComponentPages : public juce::Component, public juce::Button::Listener {
public:
    /// With `fillPages`, every page takes the host's whole area.
    explicit MoraComponentPages(bool fillPages);
    ~MoraComponentPages() override;

    /// Becomes a child and keeps its visibility; the host does not own it.
    void addPage(juce::Component* page);
    void showPage(const juce::String& name);
    /// An index out of range changes nothing.
    void showPageAt(int index);
    /// Deletes every page.
    void closeCurrentPage();

    juce::Component* getCurrentPage() const { return current.get(); }
    const juce::String& getCurrentName() const { return currentName; }
    int getCurrentIndex() const { return currentIndex; }
    int getNumPages() const { return static_cast<int>(pages.size()); }

    void buttonClicked(juce::Button* button) override { showPage(button->getName()); }
    void parentHierarchyChanged() override;
    void paint(juce::Graphics&) override {}
    void resized() override;

private:
    struct Entry {
        juce::Component::SafePointer<juce::Component> page;
        juce::WeakReference<juce::Component> lastFocus;
    };

    void leaveCurrent();
    void makeCurrent(Entry& entry);

    juce::String currentName;
    std::vector<Entry> pages;
    juce::WeakReference<juce::Component> current;
    int currentIndex = -1;
    const bool fillPages;
};

} // namespace Kivo
