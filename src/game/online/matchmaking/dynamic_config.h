#pragma once

namespace brambleton {

/// What the relay service asks of the game at run time. Its field is also its key in the JSON form.
struct DynamicConfig {
    bool mobileCrossplayEnabled = false;
};

}  // namespace brambleton
