#include "ui/parts/sampleimport/HeldDialog.h"

#include "ui/dialogs/ModalDialog.h"

namespace OSHelpers::Samples {
namespace {

class HeldDialog final : private juce::ComponentListener {
public:
    HeldDialog(uint64_t id, std::unique_ptr<Kivo::ModalDialog> shown)
        : id(id), dialog(std::move(shown)) {}
    ~HeldDialog() override {
        if (host != nullptr)
            host->removeComponentListener(this);
    }

    /// After the dialog's own listener, so that it has let go of the host first.
    void follow(juce::Component& covered) {
        host = &covered;
        covered.addComponentListener(this);
    }

    const uint64_t id;
    const std::unique_ptr<Kivo::ModalDialog> dialog;

private:
    void componentBeingDeleted(juce::Component& covered) override;

    juce::Component::SafePointer<juce::Component> host;
};

std::vector<std::unique_ptr<HeldDialog>>& heldDialogs() {
    static std::vector<std::unique_ptr<HeldDialog>> held;
    return held;
}

void release(uint64_t id) {
    std::erase_if(heldDialogs(), [&](const auto& held) { return held->id == id; });
}

void HeldDialog::componentBeingDeleted(juce::Component& covered) {
    covered.removeComponentListener(this);
    host = nullptr;
    release(id); // this goes here; nothing of it is touched after
}

} // namespace

void showHeldDialog(std::unique_ptr<Kivo::ModalDialog> dialog, juce::Component& host,
                    std::function<void(int)> onResult) {
    static uint64_t lastId = 0;
    const auto id = ++lastId;
    auto& held = *heldDialogs().emplace_back(std::make_unique<HeldDialog>(id, std::move(dialog)));
    held.dialog->show(host, [id, onResult = std::move(onResult)](int result) {
        // The button that was pressed belongs to the dialog: let it go afterwards.
        juce::MessageManager::callAsync([id] { release(id); });
        if (onResult)
            onResult(result);
    });
    held.follow(host);
}

size_t countHeldDialogs() {
    return heldDialogs().size();
}

} // namespace OSHelpers::Samples
