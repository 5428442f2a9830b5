/*
 * Tells what kind of thing an unlock concerns; zero means `Character`.
 */
#pragma once

namespace brambleton {

enum class UnlockType { Character, Outfit, Level };

}  // namespace brambleton
