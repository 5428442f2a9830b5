#include "game/saves/snapshots/quick_saver.h"

#include "engine/scene/scene.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/match/game_control.h"

namespace brambleton {

REGISTER_COMPONENT(QuickSaver);

void QuickSaver::OnSetupStartLevel(std::function<void()> onAllClientsLoadedSnapshot) {
    Pending();
    if (!levelPortalXml) return onAllClientsLoadedSnapshot();
    lastLoadedXml = std::exchange(levelPortalXml, {});
    Find<GameControl>()->CompressAndSendSnapshotBytes(Bytes(lastLoadedXml->begin(), lastLoadedXml->end()),
                                                      std::move(onAllClientsLoadedSnapshot));
}

void QuickSaver::LoadCompressedSnapshotThreaded(Bytes compressedBytes,
                                                std::function<void(const XmlDocument&)> callback) {
    Pending();
    auto document = std::make_shared<XmlDocument>();
    WorkerThreadManager::Instance().AddFileOpJob(
        [document, bytes = std::move(compressedBytes)] { *document = GetXmlDocFromBytes(bytes); },
        [document, callback = std::move(callback)] { callback(*document); });
}

Ref<Object> QuickSaver::GetTransformFromHierarchyPath(std::string_view path) {
    Pending();
    return Scene::FindPath(path);
}

}  // namespace brambleton
