#pragma once

namespace brambleton {

class Fields;

/// An amount for each way in which a player can peek.
struct ViewDirection {
    float left = 0;
    float right = 0;
    float up = 0;
    float down = 0;

    void Describe(Fields& fields);
};

}  // namespace brambleton
