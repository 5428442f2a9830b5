#pragma once

namespace brambleton {

/// Where a player's account lives. The numbers travel in messages.
enum class SocialPlatform { Undefined, Steam, PSN, XboxLive, Nintendo, Android, IOS, Origin, WeGame };

}  // namespace brambleton
