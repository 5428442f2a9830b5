/*
 * Turns scene names into asset keys and back. A key is the root folder, an optional subfolder, the
 * name and ".xml".
 */
#include "game/platform/scene_path_helper.h"

#include <filesystem>

#include "engine/system/containers.h"
#include "game/core/levels/level_table.h"

namespace brambleton {
namespace {

constexpr std::string_view SCENES_ROOT_PATH = "Assets/Scenes/";
constexpr std::string_view SCENES_MULTIPLAYER_PATH = "MultplayerLevels/";
constexpr std::string_view SCENES_PROTOTYPE_PATH = "Prototype/";

constexpr std::string_view RootScenes[] = {"Init", "MainMenu"};
constexpr std::string_view PrototypeScenes[] = {"Prototype1", "Prototype2", "Prototype3", "Prototype4",
                                                "Prototype5", "Prototype6", "Prototype7", "Prototype8"};

std::string Key(std::string_view subDirectory, std::string_view name) {
    return std::string(SCENES_ROOT_PATH).append(subDirectory).append(name).append(".xml");
}

}  // namespace

std::string ScenePathHelper::GetScenePath(std::string_view sceneName) {
    // The levels table is asked first, so a level that shared its name with a prototype or root
    // scene would get the multiplayer folder.
    if (FindBuiltInLevelByScene(sceneName)) return Key(SCENES_MULTIPLAYER_PATH, sceneName);
    if (Contains(PrototypeScenes, sceneName)) return Key(SCENES_PROTOTYPE_PATH, sceneName);
    // An unknown name, even an empty one, becomes "Assets/Scenes/TreeHouseLobby.xml".
    return Key("", Contains(RootScenes, sceneName) ? sceneName : "TreeHouseLobby");
}

std::string ScenePathHelper::GetSceneName(std::string_view path) {
    // "Assets/Scenes/Prototype/Prototype1.xml" gives "Prototype1": the stem drops both folders and
    // extension. Text without the root prefix comes back unchanged.
    return path.starts_with(SCENES_ROOT_PATH) ? std::filesystem::path(path).stem().string() : std::string(path);
}

}  // namespace brambleton
