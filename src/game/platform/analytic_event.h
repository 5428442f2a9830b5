#pragma once

#include <string_view>

#include "engine/system/pending.h"

namespace brambleton {

class AnalyticEvent {
public:
    static void GameStartEvent(std::string_view /*language*/) { Pending(); }
    static void GameQuitEvent(float /*time*/) { Pending(); }
    static void ProgressResetEvent(float /*totalPlayTime*/, bool /*hadCheated*/) { Pending(); }
};

}  // namespace brambleton
