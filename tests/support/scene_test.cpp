#include "support/scene_test.h"

#include "engine/assets/localization.h"
#include "engine/scene/frame/frame.h"
#include "support/asset_roots.h"

namespace brambleton {

SceneTest::~SceneTest() {
    Scene::Shutdown();
    // The language is the program's, as a player's choice outlives every scene; the next test starts as a fresh run.
    Localization::SetCurrentLanguage(Localization::FallbackLanguage);
    Time::SetScale(1);
    AssetRoots::PutBack();
}

void SceneTest::RunFrames(int count, double framesPerSecond) {
    for (int i = 0; i < count; ++i) Frame::Run(1 / framesPerSecond);
}

void SceneTest::RunSeconds(double seconds, double framesPerSecond) {
    RunFrames(static_cast<int>(std::lround(seconds * framesPerSecond)), framesPerSecond);
}

Ref<Object> SceneTest::Spawn(std::string_view xml, const Placement& placement) {
    static int spawned = 0;
    return Instantiate(Templates::Define("inline-" + std::to_string(++spawned), xml), placement);
}

}  // namespace brambleton
