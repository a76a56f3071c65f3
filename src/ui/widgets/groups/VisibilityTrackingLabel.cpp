/*
 * Ties a caption to a control by listening to it for as long as both exist.
 */
#include "ui/widgets/groups/VisibilityTrackingLabel.h"

namespace Kivo {

VisibilityTrackingLabel::VisibilityTrackingLabel(juce::Component* control)
    : GUI_DialLabel("editor", {}), captioned(control) {
    if (control != nullptr)
        control->addComponentListener(this);
}

VisibilityTrackingLabel::~VisibilityTrackingLabel() {
    // Null once the control has been deleted, or when none was given.
    if (auto* control = captioned.getComponent())
        control->removeComponentListener(this);
}

} // namespace Kivo
