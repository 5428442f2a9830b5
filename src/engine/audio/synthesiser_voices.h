#pragma once

/// The voices of the synthesiser that SDL_mixer makes for a tune, which would otherwise be its library's 256 (some 10
/// KiB each, held from the start).
namespace brambleton::SynthesiserVoices {

/// For a tune whose voices were not counted: every tune of the game fits it.
inline constexpr int Usual = 128;

/// The synthesiser that this thread makes next, as it loads a tune, gets `voices`; the ones after it `Usual`.
void ForNext(int voices);

}  // namespace brambleton::SynthesiserVoices
