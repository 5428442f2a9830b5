#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// Challenge times that wait to be uploaded.
class ChallengeTimeCache {
public:
    static bool HasDataLeftToUpload() {
        Pending();
        return false;
    }
};

}  // namespace brambleton
