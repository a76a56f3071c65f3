/// What a display asks of the panel around it: the skin colour id that marks the panel's kind of
/// unit. Panels implement it, so that a display takes their colour without knowing them. For the
/// message thread.
#pragma once

namespace Kivo {

class AccentColourSource {
public:
    virtual int getAccentColourId() const = 0;

protected:
    ~AccentColourSource() = default;
};

} // namespace Kivo
