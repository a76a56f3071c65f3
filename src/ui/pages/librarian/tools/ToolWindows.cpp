#include "ui/pages/librarian/tools/ToolWindows.h"

#include "engine/OS.h"
#include "tools/ContentTools.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/widgets/panels/GUI_PresetProcessingDialog.h"

namespace Kivo::Librarian {
namespace {

constexpr int barSpacing = 8;
constexpr int comboWidth = 268, comboHeight = 32;
constexpr int processButton = 1;

enum class Bars { single, optionalOverall, both };

class ToolWindow;
std::vector<std::shared_ptr<ToolWindow>>& windows();

/// One tool's windows while it is asked for or runs. It ends when the tool has reported its end,
/// when its options are cancelled, or when the editor goes, which stops the tool.
class ToolWindow final : public std::enable_shared_from_this<ToolWindow>,
                         private juce::ComponentListener {
public:
    ToolWindow(OS& engine, juce::Component& host, const juce::String& title,
               const juce::String& message, Bars bars, int numFolders)
        : engine(engine), host(&host), progress(title, message, {}) {
        if (bars == Bars::single) {
            progress.addProgressBar(batchBar);
        } else {
            if (bars == Bars::both || numFolders >= 2) {
                progress.addProgressBar(overallBar);
                progress.addSpacer(barSpacing);
            }
            progress.addProgressBar(itemBar);
        }
        overallName = bars == Bars::single ? batchBar : overallBar;
        host.addComponentListener(this);
    }

    ~ToolWindow() override {
        if (host != nullptr)
            host->removeComponentListener(this);
        progress.close();
        if (options != nullptr)
            options->close();
    }

    /// 0 shows the window, 1 closes it, and anything else moves the first bar.
    void overall(float value) {
        if (value == 0.0f) {
            if (host != nullptr && !progress.isShowing())
                progress.show(*host, [](int) {});
        } else if (value == 1.0f) {
            progress.close();
            finish();
        } else {
            setBar(overallName, value);
        }
    }

    void item(float value) { setBar(itemBar, value); }

    /// Shows the options over the editor, and hands the pressed button on.
    void ask(std::unique_ptr<ModalDialog> dialog, std::function<void(ToolWindow&)> onProcess);

    /// Let go of after the caller's own call has returned.
    void finish();

    ProgressCallback overallCallback(const std::shared_ptr<ToolWindow>& self) const {
        return [self](float value) { self->overall(value); };
    }
    ProgressCallback itemCallback(const std::shared_ptr<ToolWindow>& self) const {
        return [self](float value) { self->item(value); };
    }

    OS& engine;
    std::unique_ptr<ModalDialog> options;

private:
    void setBar(const char* name, float value) {
        if (auto* bar = progress.getProgressBar(name)) {
            bar->progress = double(value);
            bar->repaint();
        }
    }

    void componentBeingDeleted(juce::Component& component) override {
        component.removeComponentListener(this);
        host = nullptr;
        progress.close();
        if (options != nullptr)
            options->close();
        // The plug-in may play on without its editor: the tool ends after its file and puts the
        // user's sound back whole. What it still reports finds no window.
        cancelContentTool(engine);
        // Let go of at once, in case no message is handled any more; what the tool still holds
        // goes on the message thread.
        const auto self = shared_from_this();
        std::erase(windows(), self);
    }

    juce::Component::SafePointer<juce::Component> host;
    ModalDialog progress;
    const char* overallName = overallBar;
};

/// The windows that are open or wait, on the message thread.
std::vector<std::shared_ptr<ToolWindow>>& windows() {
    static std::vector<std::shared_ptr<ToolWindow>> open;
    return open;
}

void ToolWindow::finish() {
    juce::MessageManager::callAsync([weak = weak_from_this()] {
        if (const auto self = weak.lock())
            std::erase(windows(), self);
    });
}

void ToolWindow::ask(std::unique_ptr<ModalDialog> dialog,
                     std::function<void(ToolWindow&)> onProcess) {
    options = std::move(dialog);
    if (host == nullptr)
        return finish();
    options->show(*host, [this, onProcess = std::move(onProcess)](int button) {
        if (button == processButton)
            onProcess(*this);
        else
            finish();
    });
}

std::shared_ptr<ToolWindow> open(OS& engine, juce::Component& host, const juce::String& title,
                                 const juce::String& message, Bars bars, int numFolders) {
    return windows().emplace_back(
        std::make_shared<ToolWindow>(engine, host, title, message, bars, numFolders));
}

/// A tool that was refused starts no window.
void started(bool started, ToolWindow& window) {
    if (!started)
        window.finish();
}

/// The width at which the longest choice shows whole in the look that the dialog takes from its
/// host, and never less than the usual width. Both boxes of a window take the same width.
int comboWidthFor(juce::Component& host, std::initializer_list<juce::StringArray> choices) {
    // A little air, so that no rounding of the glyphs' places cuts the last one.
    constexpr int air = 4;
    auto& look = host.getLookAndFeel();
    juce::ComboBox probe;
    probe.setLookAndFeel(&look);
    probe.setSize(comboWidth, comboHeight);
    int width = comboWidth;
    if (auto* label = dynamic_cast<juce::Label*>(probe.getChildComponent(0))) {
        const int room =
            look.getLabelBorderSize(*label).subtractedFrom(label->getBounds()).getWidth();
        float widest = 0.0f;
        for (const auto& items : choices)
            for (const auto& item : items)
                widest = std::max(widest, juce::GlyphArrangement::getStringWidth(
                                              look.getLabelFont(*label), item));
        width = std::max(comboWidth, comboWidth - room + int(std::ceil(widest)) + air);
    }
    probe.setLookAndFeel(nullptr);
    return width;
}

juce::String sampleFolderOf(OS& engine, const juce::String& folder) {
    const auto record = engine.getPresetCatalogue().findExpansionByPresetFolder(folder);
    return record ? record->sampleFolder : juce::String();
}

} // namespace

int countToolWindows() {
    return int(windows().size());
}

void showExportLMR(OS& engine, juce::Component& host, const juce::StringArray& folders) {
    juce::StringArray sampleFolders;
    for (const auto& folder : folders)
        if (const auto sampleFolder = sampleFolderOf(engine, folder); sampleFolder.isNotEmpty())
            sampleFolders.add(sampleFolder);
    auto window = open(engine, host, "Extract LMR", "Processing", Bars::both, folders.size());
    started(batchExtractLMR(engine, sampleFolders, window->overallCallback(window),
                            window->itemCallback(window)),
            *window);
}

void showCheckOptions(OS& engine, juce::Component& host, const juce::StringArray& folders) {
    auto window =
        open(engine, host, "Batch Process", "Processing", Bars::optionalOverall, folders.size());
    auto dialog =
        std::make_unique<ModalDialog>("Batch Process", "", juce::StringArray{"Cancel", "Process"});
    const juce::StringArray loading{"Skip Samples", "Load Samples"},
        rendering{"Skip Rendering", "Render 60 Seconds (very slow in DEBUG!)"};
    const int width = comboWidthFor(host, {loading, rendering});
    dialog->addComboBox("loadsamples", loading, width, comboHeight);
    dialog->addSpacer(barSpacing);
    dialog->addComboBox("rendering", rendering, width, comboHeight);
    const std::weak_ptr<ToolWindow> weak = window;
    window->ask(std::move(dialog), [weak, folders](ToolWindow& self) {
        const auto* choices = self.options.get();
        const bool render = choices->getComboBox("rendering")->getSelectedItemIndex() == 1;
        const bool load =
            choices->getComboBox("loadsamples")->getSelectedItemIndex() == 1 || render;
        if (const auto shared = weak.lock())
            started(batchErrorCheckExpansion(self.engine, load, render, folders,
                                             shared->overallCallback(shared),
                                             shared->itemCallback(shared)),
                    self);
    });
}

void generatePreviews(OS& engine, juce::Component& host, const juce::StringArray& folders) {
    auto window = open(engine, host, "Generating Previews", "Generating", Bars::optionalOverall,
                       folders.size());
    started(batchGeneratePreviews(engine, folders, window->overallCallback(window),
                                  window->itemCallback(window)),
            *window);
}

void generateXpStats(OS& engine, juce::Component& host, const juce::StringArray& folders) {
    auto window =
        open(engine, host, "Generating XP Stats", "Generating 'Desktop/Lumar XP Stats.txt'",
             Bars::optionalOverall, folders.size());
    started(batchGenerateXpStats(engine, folders, window->overallCallback(window),
                                 window->itemCallback(window)),
            *window);
}

void showBatchOptions(OS& engine, juce::Component& host, const juce::String& folder) {
    const auto sampleFolder = sampleFolderOf(engine, folder);
    auto window = open(engine, host, "Batch Process", "Processing", Bars::single, 1);
    // The window names the two folders as the library lists them, so that they show whole.
    const auto samples = sampleFolder.isEmpty() ? juce::String("none") : sampleFolder;
    const std::weak_ptr<ToolWindow> weak = window;
    window->ask(std::make_unique<GUI_PresetProcessingDialog>(folder, samples),
                [weak, folder](ToolWindow& self) {
                    const auto options =
                        static_cast<GUI_PresetProcessingDialog&>(*self.options).getOptions();
                    if (const auto shared = weak.lock())
                        started(batchProcessExpansion(self.engine, folder, options,
                                                      shared->overallCallback(shared)),
                                self);
                });
}

} // namespace Kivo::Librarian
