/// The sample field of the sample section: it shows the slot's source and sample with the
/// source's icon, opens the sample browser on a click, and answers what the section asks of the
/// slot's sample. For the message thread.
#pragma once

#include "ui/widgets/binding/MoraStringComponent.h"
#include "ui/widgets/buttons/PrimaryClickOnly.h"

#include <memory>

class EditorContext;
class GUI_SampleBrowser;

namespace OSHelpers::Samples {

/// Whether the user's set of this name, inside the user's sample folder, has two or more
/// variations; false for a name that would lead outside that folder.
bool userSetHasVariants(const juce::String& setName);

} // namespace OSHelpers::Samples

class GUI_SampleSelector : public Kivo::MoraStringComponent {
public:
    GUI_SampleSelector(EditorContext& context, int slot);
    ~GUI_SampleSelector() override;

    void setText(const juce::String& text) override;
    juce::String getText() const override { return name; }

    /// The slot plays one of a multisample: sample, time stretch, retro, cloud or grain.
    bool isSampleType() const;
    /// It plays a set of the user's own.
    bool isUserSample() const;
    /// The set has variations to choose from.
    bool hasVariants() const;

    /// Opens a new browser, in place of one that is open.
    void openBrowser();
    GUI_SampleBrowser* getBrowser() const { return browser.get(); }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    EditorContext& context;
    const int slot;
    juce::String name;
    Kivo::PrimaryClickOnly<juce::TextButton> search{"Search for sample"};
    std::unique_ptr<GUI_SampleBrowser> browser;
    /// The answer of `hasVariants`, kept while the set and its file stay the same.
    mutable juce::String variantsOf;
    mutable juce::Time variantsFileTime;
    mutable bool variants = false;
};
