#pragma once

/// The game installs some services for the run before any test begins. A test that puts a stand-in of its own in the
/// place of one would leave it to every later test in the same process.
namespace brambleton::InstalledServices {

/// Remembers those that the game installed, before any test.
void KeepThoseOfTheRun();

/// Installs the remembered ones again.
void PutBack();

}  // namespace brambleton::InstalledServices
