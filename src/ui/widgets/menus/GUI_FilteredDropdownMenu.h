/// A drop-down whose popup is a search field over a list: typing narrows the list to the entries
/// that contain the text. The panel opens inside the plug-in editor, or as a small window of its
/// own. For the message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/lists/GUI_Listbox.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/text/SearchEditor.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kivo {

class GUI_FilteredDropdownMenu : public GUI_DropdownMenu {
public:
    /// The rows of the panel: the top-level entries of a menu, drawn as the menu draws them.
    class GUI_FilteredListBox final : public GUI_Listbox {
    public:
        GUI_FilteredListBox();

        void setEntries(std::vector<juce::PopupMenu::Item> entries);
        const std::vector<juce::PopupMenu::Item>& getEntries() const { return entries; }
        /// Selects and centres the first ticked row, or nothing.
        void selectTickedRow();

        int getNumRows() override { return static_cast<int>(entries.size()); }
        juce::String getNameForRow(int row) override;
        void paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                              bool selected) override;
        void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
        void resized() override;

        int highlightedRow = -1;
        /// An enabled item's id; 0 after an entry that ran its own action.
        std::function<void(int itemId)> onChoose;

        static constexpr int rowHeight = 24;

    private:
        std::vector<juce::PopupMenu::Item> entries;
    };

    /// The open panel.
    class GUI_FilteredSearchBox final : public SkinnedComponent,
                                        private juce::TextEditor::Listener {
    public:
        GUI_FilteredSearchBox(GUI_FilteredDropdownMenu& owner, juce::PopupMenu menu);
        ~GUI_FilteredSearchBox() override;

        void updateFilter();
        /// Stops hearing the desktop and calling back, ahead of a later deletion.
        void detach();

        SearchEditor& getSearchField() { return search; }
        GUI_FilteredListBox& getList() { return list; }

        void paint(juce::Graphics& g) override;
        void resized() override;
        void skinChanged() override;

        std::function<void()> onClose;

        static constexpr int searchHeight = 20;

    private:
        /// Hears presses and moves anywhere on the desktop.
        struct DesktopListener final : juce::MouseListener {
            explicit DesktopListener(GUI_FilteredSearchBox& owner) : box(owner) {}
            void mouseDown(const juce::MouseEvent& event) override;
            void mouseMove(const juce::MouseEvent& event) override;
            GUI_FilteredSearchBox& box;
        };

        void textEditorTextChanged(juce::TextEditor&) override { updateFilter(); }
        void textEditorEscapeKeyPressed(juce::TextEditor&) override;
        void close();

        GUI_FilteredDropdownMenu& dropdown;
        juce::PopupMenu menu;
        SearchEditor search;
        GUI_FilteredListBox list;
        DesktopListener desktopListener{*this};
        bool listening = true;
    };

    explicit GUI_FilteredDropdownMenu(const juce::String& name);
    ~GUI_FilteredDropdownMenu() override;

    void showPopup() override;
    /// A press while the panel is open only closes it.
    void mouseDown(const juce::MouseEvent& event) override;

    /// Closes the open panel, which is deleted on a later turn of the message loop.
    void closePanel();
    GUI_FilteredSearchBox* getPanel() const { return searchBox.get(); }

    /// False gives the plain popup menu.
    bool filtered = true;
    /// The panel opens in a window of its own; it does so anyway outside a plug-in editor.
    bool useDesktopWindow = false;

    static constexpr int panelHeight = 400, narrowestPanel = 200, bottomMargin = 10,
                         edgeMargin = 10;

private:
    void openOnDesktop();
    void openInEditor(juce::Component& editor);
    std::unique_ptr<GUI_FilteredSearchBox> makeSearchBox();

    std::unique_ptr<juce::Component> popupHolder;
    std::unique_ptr<GUI_FilteredSearchBox> searchBox;
};

} // namespace Kivo
