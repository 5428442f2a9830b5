#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brambleton {
class Object;
}

/// Sound, by name. What an event does is looked up in the tables under assets/sound/ (see docs/engine/sound.md).
/// Everything here works without a device, in silence. Main thread only.
///
/// `on` is the object that makes the sound; null stands for the game as a whole.
namespace brambleton::Audio {

/// These two parameters, each from 0 to 100, are the player's volume settings.
inline constexpr std::string_view MusicVolume = "MUS_volume";
inline constexpr std::string_view EffectsVolume = "SFX_volume";

/// An event that no table knows logs an error; an empty name does nothing. A loop runs once per object however often
/// it is posted, is silent while the object is inactive, and ends with its stop event or with the object.
void Post(std::string_view event, const Object* on = nullptr);
inline void Post(std::string_view event, const Object& on) {
    Post(event, &on);
}

/// Chooses among the variants of a sound, as "Character" = "HORSE" does. An object's own value beats the game's.
void SetSwitch(std::string_view name, std::string_view value, const Object* on = nullptr);
inline void SetSwitch(std::string_view name, std::string_view value, const Object& on) {
    SetSwitch(name, value, &on);
}

/// Steers the gain and pitch of the sounds that follow it. An object's own value beats the game's. Cheap enough to set
/// every frame.
void SetParameter(std::string_view name, float value, const Object* on = nullptr);
inline void SetParameter(std::string_view name, float value, const Object& on) {
    SetParameter(name, value, &on);
}

/// 0 until it is set; the two volumes start at 100.
float Parameter(std::string_view name, const Object* on = nullptr);

/// Ends the loops of one object.
void StopLoops(const Object& on);

/// Ends every loop, the ambience and the music.
void StopAll();

/// Silences everything and holds the music where it is. Loops still start and stop meanwhile; one-shots are dropped.
void SetSuspended(bool suspended);
bool IsSuspended();

/// Reads the tables now, rather than at the first event.
void LoadTables();

bool IsKnown(std::string_view event);

/// The events whose loops and ambience are running, oldest first.
std::vector<std::string> RunningLoops();

/// The name of the tune under assets/music/ that is playing; empty if none is.
std::string CurrentTune();

/// For the program's start and end. Without a usable device this gives false and the game stays silent. Until it
/// opens, one-shots are dropped; the music, loops and ambience posted meanwhile sound once it has opened.
bool OpenDevice();
void CloseDevice();

}  // namespace brambleton::Audio
