#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class GameSparksQuery;

/// The moderators' editor of featured batches, a page of their panel.
class AdminBatchManagementDialog : public Component {
public:
    /// One batch as the back end lists it.
    struct BatchListResult {
        std::string batchID;
        std::string batchName;
        int64_t publishAfter = 0;  ///< Ticks.
    };

    /// The batches of a finished batch-list answer, in the back end's order.
    static std::vector<BatchListResult> ProcessGetBatchListResult(const GameSparksQuery& /*query*/) {
        Pending();
        return {};
    }
};

}  // namespace brambleton
