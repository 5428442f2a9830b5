#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/saves/xml_document.h"

namespace brambleton {

class Placeable;

/// Saves and restores the pieces of a level. It sits on the round controller's object.
class QuickSaver : public Component {
public:
    /// Host only. Has every peer load `levelPortalXml`, if there is one, and then calls back.
    void OnSetupStartLevel(std::function<void()> onAllClientsLoadedSnapshot);
    void OnClientBlockIDsPropagated() { Pending(); }
    void OnPieceDestroyed(Placeable&) { Pending(); }
    void OnUnsaveablePieceDestroyed(Placeable&) { Pending(); }

    bool LoadSnapshotFromXmlDocument(const pugi::xml_document&) {
        Pending();
        return true;
    }

    /// The callback runs in a later frame, and gets null for bytes that hold no document.
    static void LoadCompressedSnapshotThreaded(Bytes compressedBytes, std::function<void(const XmlDocument&)> callback);
    static Ref<Object> GetTransformFromHierarchyPath(std::string_view path);

    static inline std::optional<std::string> levelPortalXml;  ///< What the next level starts with.
    static inline std::optional<std::string> lastLoadedXml;
};

}  // namespace brambleton
