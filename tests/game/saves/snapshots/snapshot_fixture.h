#pragma once

#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/expected_log.h"
#include "support/match_test.h"

namespace brambleton {

/// The game's catalogue and four test pieces, standing in for the game's own while the test lasts, so that the next
/// test finds the game's catalogue as it was. It comes first among the bases, so that the rules find it complete.
struct CatalogueWithTestPieces : PlaceableMetadataList {
    CatalogueWithTestPieces() : CatalogueWithTestPieces(*PlaceableMetadataList::Instance()) {}

    explicit CatalogueWithTestPieces(const PlaceableMetadataList& game) {
        allBlockTemplates = game.allBlockTemplates;
        extraBlocks = game.extraBlocks;
        for (const std::string name : {"strip", "thorn", "keepsake", "wormhole"}) {
            allBlockTemplates.emplace_back("pieces/test/" + name);
        }
        teleporterTemplateMetadata = Template<PlaceableMetadata>("pieces/test/wormhole");
    }
};

/// Matches in the paddock, with the catalogue's pieces and four more.
class SnapshotTest : private CatalogueWithTestPieces, public MatchTest {
protected:
    explicit SnapshotTest(int peerCount = 1) : MatchTest(peerCount) {}

    void StartBuilding() {
        StartMatch(GameMode::FREEPLAY);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    }

    static QuickSaver& Saver() { return *Match().Find<QuickSaver>(); }
    static std::string Capture() { return GetXmlString(*Saver().GetCurrentXmlSnapshot(false)); }
    static Placeable& PieceAt(std::string_view path) { return *Scene::FindPath(path)->Find<Placeable>(); }
    static int IndexOfPiece(std::string_view name) {
        return brambleton::PlaceableMetadataList::Instance()->GetIndexForPlaceable(name);
    }

    static std::string Level(std::string_view elements) {
        return fmt::format(R"(<scene levelSceneName="{}">{}</scene>)", Paddock, elements);
    }

    static std::string Block(int sceneID, std::string_view attributes, std::string_view piece = "Crate") {
        return fmt::format(R"(<block sceneID="{}" blockID="{}" placeableID="{}" {}/>)", sceneID, IndexOfPiece(piece),
                           IdOf(sceneID), attributes);
    }

    static int IdOf(int sceneID) { return 1'000'000 + 10 * sceneID; }
    static Ref<Placeable> Restored(int sceneID) { return Placeable::FindByID(IdOf(sceneID)); }
};

}  // namespace brambleton
