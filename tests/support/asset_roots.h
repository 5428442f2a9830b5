#pragma once

/// The folders that content is read from are the process's: a test that adds one, for its own scenes or levels, would
/// leave them to every later test in the same process.
namespace brambleton::AssetRoots {

/// Remembers the folders as the test program sets them, before any test.
void KeepThoseOfTheRun();

/// Searches only the remembered folders again.
void PutBack();

}  // namespace brambleton::AssetRoots
