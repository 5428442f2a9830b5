#pragma once

namespace brambleton {

/// A component that says whether its object is meant for the edition of the game that runs. The platform implements
/// it; menus ask it which of their pages and pictures to show.
class IPlatformFilter {
public:
    /// Until the component is created, any edition at all will do.
    virtual bool GetAllowed() const = 0;

protected:
    ~IPlatformFilter() = default;
};

}  // namespace brambleton
