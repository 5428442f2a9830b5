#pragma once

namespace brambleton {

namespace nn {

/// One console's parental control. Here players may always talk to each other.
class Pctl {
public:
    static constexpr bool CheckFreeCommunicationPermission(bool /*showInterface*/, float /*checkTime*/ = 0) {
        return true;
    }
    static constexpr bool ReCheckFreeCommunicationPermission(bool /*showInterface*/, float /*checkTime*/ = 0) {
        return true;
    }
};

}  // namespace nn

}  // namespace brambleton
