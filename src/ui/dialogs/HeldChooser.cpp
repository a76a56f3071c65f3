#include "ui/dialogs/HeldChooser.h"

#include "ui/dialogs/DialogHost.h"

#include <cstdint>
#include <vector>

namespace Kivo {
namespace {

class HeldChooser final : private juce::ComponentListener {
public:
    HeldChooser(uint64_t id, std::unique_ptr<EditorChooser> held, juce::Component& covered)
        : id(id), chooser(std::move(held)), host(&covered) {
        covered.addComponentListener(this);
    }
    ~HeldChooser() override {
        if (auto* covered = host.getComponent())
            covered->removeComponentListener(this);
    }

    const uint64_t id;
    const std::unique_ptr<EditorChooser> chooser;

private:
    void componentBeingDeleted(juce::Component& covered) override;

    juce::Component::SafePointer<juce::Component> host;
};

std::vector<std::unique_ptr<HeldChooser>>& heldChoosers() {
    static std::vector<std::unique_ptr<HeldChooser>> held;
    return held;
}

void release(uint64_t id) {
    // Out of the list first: a chooser that closes may run code that asks for the list.
    std::unique_ptr<HeldChooser> going;
    auto& held = heldChoosers();
    if (const auto found = std::ranges::find(held, id, &HeldChooser::id); found != held.end()) {
        going = std::move(*found);
        held.erase(found);
    }
}

void HeldChooser::componentBeingDeleted(juce::Component& covered) {
    covered.removeComponentListener(this);
    host = nullptr;
    release(id); // closes the chooser, unanswered; nothing of this is touched after
}

} // namespace

void launchHeldChooser(std::unique_ptr<EditorChooser> chooser, juce::Component& host, int flags,
                       std::function<void(const EditorChooser&)> onChosen) {
    static uint64_t lastId = 0;
    const auto id = ++lastId;
    auto& held =
        *heldChoosers().emplace_back(std::make_unique<HeldChooser>(id, std::move(chooser), host));
    launchFileChooser(*held.chooser, flags,
                      [id, onChosen = std::move(onChosen)](const EditorChooser& answered) {
                          // The chooser is still running its own code: let it go afterwards.
                          juce::MessageManager::callAsync([id] { release(id); });
                          if (onChosen)
                              onChosen(answered);
                      });
}

size_t countHeldChoosers() {
    return heldChoosers().size();
}

} // namespace Kivo
