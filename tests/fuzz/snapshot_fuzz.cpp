#include <unistd.h>

#include "engine/assets/template.h"
#include "engine/engine.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/scene.h"
#include "fuzz/fuzz_target.h"
#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/stages/round_control.h"
#include "game/core/xml/xml_document.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/saves/snapshots/snapshot_format.h"
#include "game/stage/level.h"

namespace brambleton::fuzz {
namespace {

/// A snapshot file, plain or packed, read as far as the pieces that it would restore.
void FuzzOne(const uint8_t* data, size_t size) {
    const XmlDocument document = QuickSaver::TryLoadSnapshotXMLFromBytes(std::span(data, size));
    if (!document) return;
    int heard = 0;
    const SnapshotFormat::LevelChanges changes{
        .moved = [&](const std::string&, const SaveablePiece&) { ++heard; },
        .destroyed = [&](const std::string&) { ++heard; },
    };
    try {
        SnapshotFormat::Read(document->document_element(), changes);
    } catch (const std::runtime_error&) {
        // Refused whole, as the game refuses it.
    }
}

std::vector<Input> Packed(const std::vector<Input>& files) {
    std::vector<Input> packed;
    for (const Input& file : files) {
        packed.push_back(
            GetCompressedBytesFromXmlString(std::string_view(reinterpret_cast<const char*>(file.data()), file.size())));
    }
    return packed;
}

const std::vector<std::string> Tokens = {
    "<block ",
    "<moved ",
    "<destroyed ",
    "sceneID=\"",
    "blockID=\"",
    "parentID=\"",
    "mainID=\"",
    "parentPath=\"",
    "subElementName=\"",
    "teleporterDestinationID=\"",
    "damageLevel=\"",
    "\"-1\"",
    "\"4000\"",
    "\"1e38\"",
    "\"nan\"",
    "\"inf\"",
    "levelSceneName=\"BlankLevel\"",
    "/>",
};

RegisterTarget target{{
    .name = "snapshot",
    .run = FuzzOne,
    .seeds = {"tests/fuzz/corpus/snapshot"},
    .moreSeeds = Packed,
    .tokens = Tokens,
    .maxSize = 256 * 1024,
}};

/// The blank page, the game's own scene that levels are built from, whose six pieces a snapshot may move or destroy.
constexpr const char* SceneName = "BlankLevel";

/// A match's round controller as far as a restore asks anything of it: the level's layout, and the pieces marked for
/// destruction gone at once. Without authority, as on a client that restores the host's level: it spawns no surrogate.
class RestoringRound final : public Tracked, public IRoundControl, public IRoundControl::Finder {
public:
    RestoringRound() : before(IRoundControl::Finder::Find()) { IRoundControl::Finder::Install(*this); }
    ~RestoringRound() override {
        if (before) IRoundControl::Finder::Install(*before);
    }

    Ref<IRoundControl> Current() const override { return const_cast<RestoringRound*>(this); }

    Ref<ZoomCamera> StageCamera() const override { return nullptr; }
    Ref<Camera> StageUICamera() const override { return nullptr; }
    void BackToMainMenu(std::optional<std::string>) override {}
    GamePhase Phase() const override { return GamePhase::PLACE; }
    int RoundNumber() const override { return 0; }
    bool HasAuthority() const override { return false; }
    const std::deque<Ref<GamePlayer>>& CurrentPlayerQueue() const override { return players; }
    Ref<Level> Layout() const override { return Scene::Find<Level>(); }
    Bounds PlacementBounds() const override { return {}; }
    Ref<ILivesDisplay> LivesDisplay() const override { return nullptr; }
    void SpawnNetSurrogate(int) override {}
    void DestroyMarkedPiecesNow() override {
        const std::vector<Ref<Placeable>> pieces = Placeable::AllPlaceables();
        for (const Ref<Placeable>& piece : pieces) {
            if (piece && piece->MarkedForDestruction()) piece->GetObject().Destroy();
        }
    }
    void CheckAttachmentRequiredColliders() override {}
    Ref<brambleton::InventoryBook> InventoryBook() const override { return nullptr; }
    void EndGame() override {}
    void RpcPropagateBlockIDs(const std::vector<std::string>&, const std::vector<int>&) override {}
    void CompressAndSendSnapshotBytes(const Bytes&, std::function<void()>) override {}

private:
    IRoundControl::Finder* before;
    std::deque<Ref<GamePlayer>> players;
};

/// What a restore could leave behind in the level: each piece's id, place and damage. Other objects that pieces make
/// as they go, such as a pool of debris or the sky that the level's background asks for, stay as they stay in a match.
std::string DescribeLevel() {
    std::string text;
    for (const Placeable* piece : Placeable::AllPlaceables()) {
        if (!piece) continue;
        const Object& object = piece->GetObject();
        const Vec3 at = object.Position();
        const Quat turn = object.Rotation();
        const Vec3 scale = object.LocalScale();
        text += fmt::format("\n{} {} {} {} {} {} {} {} {} {} {} {} {} {} {}", piece->ID, object.Path(), at.x, at.y,
                            at.z, turn.w, turn.x, turn.y, turn.z, scale.x, scale.y, scale.z, piece->damageLevel,
                            piece->Placed(), piece->MarkedForDestruction());
    }
    return text;
}

/// The engine, headless, with the blank page loaded once and a quick saver beside it. Between inputs the saver clears
/// what the last one restored and builds the page's own pieces again; the page is loaded again only where that left it
/// otherwise than it was, as when a snapshot moved or destroyed one of its walls.
class RestoreStage {
public:
    RestoreStage()
        : folder(MakeFolder()),
          engine({.headless = true,
                  .dataFolder = folder,
                  .seed = 1,
                  .startDate = std::chrono::sys_days(std::chrono::year(2024) / 5 / 15)}),
          holder(Templates::Define("fuzz/quick_saver", "<object name=\"Saver\"><QuickSaver/></object>")) {
        current = this;
        Build();
    }
    ~RestoreStage() {
        current = nullptr;
        Modifiers::DefaultModSource().WriteToModSettings(false);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    RestoreStage(const RestoreStage&) = delete;
    RestoreStage& operator=(const RestoreStage&) = delete;

    static RestoreStage& Current() { return *current; }

    void Restore(const XmlDocument& document) {
        Modifiers::DefaultModSource().WriteToModSettings(false);
        Placeable::SetInitialSequenceID(0);
        try {
            saver->LoadSnapshotFromXmlDocument(*document);
        } catch (const std::runtime_error&) {
            // Refused, as the game refuses it; what was applied until then stays, and is cleared below.
        }
        Frame::Run(FrameSeconds);
        saver->QuickClear(true);
        Frame::Run(FrameSeconds);
        if (DescribeLevel() != atRest) Build();
    }

private:
    static constexpr double FrameSeconds = 1.0 / 60;

    static std::filesystem::path MakeFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "brambleton-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
        return pattern;
    }

    /// The page as a restore first finds it, once its own pieces have been built again as a clear builds them.
    void Build() {
        if (!Scene::LoadNow(SceneName)) Finding("The blank page did not load\n");
        saver = Instantiate(holder)->Find<QuickSaver>();
        Frame::Run(FrameSeconds);
        saver->MemorizeInitialLevelPlaceables();
        saver->QuickClear(true);
        Frame::Run(FrameSeconds);
        atRest = DescribeLevel();
    }

    static inline RestoreStage* current = nullptr;
    std::filesystem::path folder;
    Engine engine;
    RestoringRound round;
    const Object& holder;
    Ref<QuickSaver> saver;
    std::string atRest;
};

/// Besides the reader's, the names of the page's own pieces and of their parts, and what a restore does with a piece.
const std::vector<std::string> RestoreTokens = [] {
    std::vector<std::string> tokens = Tokens;
    tokens.insert(tokens.end(), {"path=\"", "placeableID=\"", "parentAttachmentPoint=\"", "overrideName=\"",
                                 "overrideSubElementName=\"", "alwaysSaveDamage=\"True\"", "clockwise=\"",
                                 "customLevelBackground=\"", "customLevelMusic=\"", "<mods ", "StartPlank", "GoalBlock",
                                 "LeftWall", "RightWall", "Ceiling", "DeathPit", "/Edge", "Car0", "\"1000000\""});
    return tokens;
}();

/// A snapshot file, plain or packed, restored into the blank page as a client restores the host's level.
void RestoreOne(const uint8_t* data, size_t size) {
    const XmlDocument document = QuickSaver::TryLoadSnapshotXMLFromBytes(std::span(data, size));
    if (document) RestoreStage::Current().Restore(document);
}

RegisterTarget restoring{{
    .name = "snapshot_restore",
    .run = RestoreOne,
    .seeds = {"tests/fuzz/corpus/snapshot_restore"},
    .moreSeeds = Packed,
    .tokens = RestoreTokens,
    .maxSize = 256 * 1024,
    .stage = [] { return std::make_shared<RestoreStage>(); },
}};

}  // namespace
}  // namespace brambleton::fuzz
