/*
 * Holds one copy of the launch options, which RememberLaunchOptions overwrites and LaunchedWith
 * exposes by reference.
 */
#include "game/core/launch_options.h"

namespace brambleton {
namespace {

LaunchOptions launchedWith;

}  // namespace

const LaunchOptions& LaunchedWith() {
    return launchedWith;
}

void RememberLaunchOptions(LaunchOptions options) {
    launchedWith = std::move(options);
}

}  // namespace brambleton
