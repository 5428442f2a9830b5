#pragma once

namespace brambleton {

/// A component that knows how large its object's rectangle would like to be. It calls `UiRect::ContentChanged`
/// whenever the answers may have changed.
class LayoutContent {
public:
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeightAt(float width) const = 0;

protected:
    ~LayoutContent() = default;
};

}  // namespace brambleton
