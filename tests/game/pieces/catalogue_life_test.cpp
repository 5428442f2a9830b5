#include <fmt/format.h>

#include <algorithm>
#include <compare>
#include <map>
#include <set>

#include "engine/assets/content_node.h"
#include "engine/audio/sound_recorder.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/character/life_fixture.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/players/player.h"
#include "game/cursors/pickable_block.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/items/bomb.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_layout.h"
#include "game/saves/profile/stat_tracker.h"
#include "pieces_in_a_match.h"

namespace brambleton {
namespace {

/// Every piece and glued variant of the catalogue, read from its file so that one added there is tested with no more
/// work.
std::vector<std::string> CatalogueEntries() {
    std::vector<std::string> entries;
    for (const ContentNode& piece : ContentNode::Load("data/PieceCatalogue.xml").children) {
        if (piece.name == "piece" || piece.name == "variant") entries.push_back(piece.text);
    }
    return entries;
}

std::string TestNameOf(const testing::TestParamInfo<std::string>& entry) {
    std::string name = entry.param.substr(entry.param.rfind('/') + 1);
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

/// The statistic that a kill by each kind of trap counts besides the totals; none for those not listed. Every kill
/// sounds the victim's "_Hurt".
struct KillStat {
    std::string_view killType;
    StatId stat;
};
constexpr KillStat KillStats[] = {
    {"SpikeBall", StatId::DeathsBySpikeBall},
    {"BarbedWire", StatId::DeathsByBarbedWire},
    {"Crossbow", StatId::DeathsByArrow},
    {"TennisBallLauncher", StatId::DeathsByTennisBall},
    {"SpinningDeath", StatId::DeathsBySpinningSaw},
    {"LinearSaw", StatId::DeathsByLinearSaw},
    {"FlippingBlock", StatId::DeathsByFlippingBlock},
    {"Blackhole", StatId::DeathsByBlackHole},
    {"HockeyShooter", StatId::DeathsByHockeyPuck},
    {"PunchingPlant", StatId::DeathsByPunchingPlant},
    {"PressureTriggerSpikes", StatId::DeathsByPressureTriggerSpikes},
    {"WreckingBall", StatId::DeathsByWreckingBall},
};

StatId KillStatOf(std::string_view killType) {
    const auto row = std::ranges::find(KillStats, killType, &KillStat::killType);
    return row == std::end(KillStats) ? StatId::None : row->stat;
}

/// The counts of the deaths group, by statistic.
std::map<std::string, int> DeathCounts(const SaveFileData& save) {
    std::map<std::string, int> counts;
    for (const StatGroup& group : StatGroups()) {
        if (std::string_view(group.element) != "deaths") continue;
        for (const StatLayout& layout : group.stats) {
            if (const auto* count = std::get_if<StatCount>(&save.GetStat(layout.id)))
                counts[std::string(layout.name)] = count->count;
        }
    }
    return counts;
}

/// How a piece stands: its turn and the signs of its scale.
struct Pose {
    int angle;
    int signX, signY;

    static Pose Of(const Object& object) {
        const Vec3 scale = object.LocalScale();
        return {(RoundToInt(object.Angle()) % 360 + 360) % 360, scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1};
    }
    auto operator<=>(const Pose&) const = default;
};

/// Where a victim is held, in the trap's own frame, one after another, until something kills it: on it, just beside
/// it, and along each of its axes where its shots fly.
constexpr Vec2 BaitSpots[] = {{0, 0}, {0, 1.2f}, {1.5f, 0}, {-1.5f, 0}, {0, -1.6f}, {3, 0}, {-3, 0}, {0, 3}, {0, -3}};
constexpr double BaitSeconds = 1.6;

/// Player 2 takes the piece from the book and lays it in each way that the turn buttons give it, in a row in the air;
/// both run, and player 1 is held about each trap until it dies; the run is paused and reset; the level is saved,
/// cleared and restored, a restored piece is lifted and put down elsewhere, both run again, and bombs take it all away,
/// but for a piece that no bomb may take, which goes when the level is cleared.
class CatalogueLife : public PiecesInAMatch, public testing::WithParamInterface<std::string> {
protected:
    static constexpr int Builder = 2;
    static constexpr int Victim = 1;
    static constexpr float RowHeight = 7;
    static constexpr float Spacing = 8;

    const Template<Placeable> kind{GetParam()};
    const bool isVariant = !kind->FilterOverride.empty();
    /// A variant is saved as its base piece and what is stuck to it.
    const std::string savedAs = isVariant ? kind->FilterOverride.front()->Name : kind->Name;

    /// Those that the test laid, or their copies restored; not the level's own.
    std::vector<Ref<Placeable>> PiecesOf(int player) const {
        return PlacedBy(player, [&](const Placeable& piece) {
            return (piece.Name == kind->Name || piece.Name == savedAs) &&
                   std::ranges::none_of(levelPieces, [&](const Ref<Placeable>& own) { return own.Get() == &piece; });
        });
    }

    bool IsBomb() const { return kind.Get().As<Bomb>() != nullptr; }
    static bool Kills(const Placeable& piece) {
        return piece.Category == PieceCategory::TRAP && !piece.KillType.empty();
    }

    /// The piece itself, or the traps stuck to it.
    static std::vector<Ref<Placeable>> TrapsOf(Placeable& piece) {
        if (Kills(piece)) return {&piece};
        std::vector<Ref<Placeable>> traps = piece.GetChildrenAndParts();
        std::erase_if(traps, [](const Ref<Placeable>& rider) { return !Kills(*rider); });
        return traps;
    }

    static int Distinct(const std::vector<Ref<Placeable>>& pieces) {
        std::set<const Placeable*> distinct;
        for (const Ref<Placeable>& piece : pieces) distinct.insert(piece.Get());
        return Count(distinct);
    }

    static Ref<Placeable> Held() { return CursorOf(Builder).Piece(); }

    /// As if the player had taken it from the book, or been dealt the variant.
    void Pick() {
        const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
        const Ref<PickableBlock> pickable =
            isVariant
                ? catalogue.GetPickableForVariantIndex(
                      catalogue.GetPickableByIndex(catalogue.GetIndexForPlaceable(savedAs))->placeableTemplate.Get(),
                      catalogue.FindVariantIndex(*kind))
                : catalogue.GetPickableByIndex(catalogue.GetIndexForPlaceable(kind->Name));
        ASSERT_TRUE(pickable) << "in the book";
        ASSERT_EQ(pickable->placeableTemplate.Get(), kind.Get());
        GameEventManager::SendEvent(PickBlockEvent{Builder, pickable, nullptr});
        ASSERT_TRUE(WaitUntil([&] { return Held() && Held()->Name == kind->Name; }, 2));
        RunSeconds(0.2);
    }

    /// Presses the turn button until the held piece stands as it did at first; with sprint held for the other way.
    std::vector<Pose> TurnsOfHeld(bool alternate) {
        std::vector<Pose> poses{Pose::Of(Held()->GetObject())};
        if ((alternate ? Held()->OrientationAlt : Held()->Orientation) == OrientMode::NONE) return poses;
        for (int press = 0; press < 8; ++press) {
            Turn(alternate);
            const Pose now = Pose::Of(Held()->GetObject());
            if (now == poses.front()) break;
            poses.push_back(now);
        }
        return poses;
    }

    void Turn(bool alternate) {
        if (alternate) PadOf(Builder).Hold(SprintButton);
        RunFrames(2);
        Press(Builder, PadButton::RightBumper);
        RunFrames(3);
        if (alternate) PadOf(Builder).Release(SprintButton);
        RunFrames(2);
    }

    /// What the held piece needs below its grips, laid by the other player, where the piece does not bring it.
    void SupportHeld() {
        RunFrames(2);
        const std::vector<Ref<Collider>> own = Held()->FindAllInChildren<Collider>(Inactive::Include);
        const auto brought = [&](Vec2 cell) {
            return std::ranges::any_of(
                own, [&](const Ref<Collider>& solid) { return !solid->IsTrigger() && solid->Contains(cell); });
        };
        for (const Ref<CheckColliding>& probe : Held()->FindAllInChildren<CheckColliding>(Inactive::Include)) {
            if (!probe->NeedsSupport()) continue;
            for (const Ref<Collider>& collider : probe->FindAll<Collider>()) {
                const Vec2 cell = glm::round(Vec2(collider->WorldBounds().center));
                if (brought(cell)) continue;
                Template<Placeable>("pieces/platforms/crate").Instantiate({.position = Vec3(cell, 0)})->Place(Victim);
                bombSpots.push_back(cell);
            }
        }
        RunFrames(3);
    }

    /// Lays one in each pose that the turn buttons give, through the cursor, with another like it to follow each.
    void LayEveryWayRound() {
        Pick();
        const bool alternates = Held()->OrientationAlt != OrientMode::NONE;
        for (int flip = 0; flip < (alternates ? 2 : 1); ++flip) {
            if (flip) Turn(true);
            std::vector<Pose> poses = TurnsOfHeld(false);
            for (const Pose& pose : poses) {
                if (Held()->Name != kind->Name) {
                    // What follows a variant is its base piece, so the variant is dealt again in its place.
                    Pick();
                    if (flip) Turn(true);
                }
                for (int press = 0; press < 8 && Pose::Of(Held()->GetObject()) != pose; ++press) Turn(false);
                const int index = Count(laid);
                const Vec2 cell{-12 + Spacing * (index % 4), 6 + RowHeight * (index / 4)};
                const Ref<Placeable> piece = Held();
                MoveCursorTo(Builder, cell);
                SupportHeld();
                RunFrames(2);
                Press(Builder, AcceptButton);
                SCOPED_TRACE(fmt::format("at {} turned {}, scaled {} {}", index, pose.angle, pose.signX, pose.signY));
                ASSERT_TRUE(WaitUntil([&] { return !piece || (piece->Placed() && !piece->PickedUp()); }, 2));
                ASSERT_TRUE(WaitUntil([&] { return Held() && Held() != piece; }, 2)) << "another to follow";
                if (IsBomb()) {
                    ASSERT_TRUE(WaitUntil([&] { return !piece || piece->MarkedForDestruction(); }, 5)) << "it blew";
                    continue;
                }
                laid.push_back({kind->Name, piece->GetObject().Position2D(), float(pose.angle)});
                laidPoses.push_back(pose);
                riders.push_back(Distinct(piece->GetChildrenAndParts()));
            }
        }
        RunSeconds(0.5);
        if (!IsBomb()) {
            EXPECT_EQ(PiecesOf(Builder).size(), laid.size()) << "all stay where they were laid";
        }
    }

    /// Takes hold of a laid piece with the cursor, and puts it down a little higher. What was only glued to it stays.
    void LiftAndMoveUp(Placeable& piece) {
        constexpr Vec2 Lift{0, 3};
        const Pose pose = Pose::Of(piece.GetObject());
        const Vec2 place = piece.GetObject().Position2D();
        const std::vector<Ref<Collider>> colliders = piece.FindAllInChildren<Collider>();
        const auto handle = std::ranges::find_if(colliders, [](const Ref<Collider>& collider) {
            const Object& object = collider->GetObject();
            return object.Name() == "Handle" && object.Parent() && object.Parent()->Name() == "Footprint";
        });
        const Vec2 grip = handle != colliders.end() ? Vec2((*handle)->WorldBounds().center) : place;
        MoveCursorTo(Builder, grip);
        RunFrames(2);
        Press(Builder, AcceptButton);
        ASSERT_TRUE(WaitUntil([&] { return Held().Get() == &piece; }, 1)) << "taken hold of";
        MoveCursorTo(Builder, grip + Lift);
        SupportHeld();
        Press(Builder, AcceptButton);
        ASSERT_TRUE(WaitUntil([&] { return !Held() && piece.Placed() && !piece.PickedUp(); }, 2)) << "put down";
        EXPECT_NEAR(glm::distance(piece.GetObject().Position2D(), place + Lift), 0, 0.01f);
        EXPECT_EQ(Pose::Of(piece.GetObject()), pose);
        bombSpots.push_back(place);
        laid.front().position += Lift;
    }

    void PutAway() {
        if (!Held()) return;
        Press(Builder, BackButton);
        ASSERT_TRUE(WaitUntil([] { return !Held(); }, 1)) << "Back puts the piece in hand away";
        RunSeconds(0.3);
    }

    void RunAll() {
        PutAway();
        SwitchToRunning(Victim);
        SwitchToRunning(Builder);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
        RunSeconds(1);
    }

    void BuildAll() {
        for (int number : {Victim, Builder}) {
            HoldUntil(number, BackButton, [=] { return CursorOf(number).Enabled(); });
        }
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
        RunSeconds(0.3);
    }

    bool CreditedTo(int number) const {
        return std::ranges::any_of(points.messages, [=](const MsgPointAwarded& point) {
            return point.PointType == PointBlockType::trap && point.PlayerNumber == number;
        });
    }

    /// Holds the victim at each spot about the trap in turn until it dies.
    void BaitWith(const Placeable& trap) {
        Character& victim = CharacterOf(Victim);
        ASSERT_TRUE(WaitUntil([&] { return !victim.Dying() && !victim.Dead() && !victim.Invincible(); }, 5));
        points.messages.clear();
        ASSERT_TRUE(victim.LocalPlayer);
        const SaveFileData* save =
            StatTracker::Instance().GetSaveFileDataForLocalPlayer(victim.LocalPlayer->Number, true);
        ASSERT_TRUE(save);
        const std::map<std::string, int> before = DeathCounts(*save);
        const SoundRecorder sounds;
        const Object& object = trap.GetObject();
        const auto dead = [&] { return victim.Dying() || victim.Dead(); };
        for (const Vec2& spot : BaitSpots) {
            const Vec2 middle = Vec2(object.LocalToWorld(Vec3(spot, 0)));
            const auto heldThere = [&] {
                if (dead()) return true;
                victim.GetObject().SetPosition(middle - Vec2(0, 0.5f));
                victim.ClearVelocity();
                return false;
            };
            if (WaitUntil(heldThere, BaitSeconds)) break;
        }
        ASSERT_TRUE(dead()) << "nowhere about it is deadly";
        EXPECT_EQ(victim.LastDeath.name, trap.KillType);
        ExpectCounted(before, DeathCounts(*save), trap.KillType);
        EXPECT_TRUE(Contains(sounds.Events(), fmt::format("SFX_{}_Hurt", victim.CharacterSFXName())));
        ASSERT_TRUE(WaitUntil([&] { return CreditedTo(Builder); }, 3)) << "the kill is the placer's";
        EXPECT_FALSE(CreditedTo(Victim));
        ASSERT_TRUE(WaitUntil([&] { return !victim.Dying() && !victim.Dead(); }, 5)) << "back at the start";
    }

    /// One more of the totals, of a trap's deaths, and of the kill's own statistic, and no other.
    static void ExpectCounted(std::map<std::string, int> before, const std::map<std::string, int>& after,
                              std::string_view killType) {
        for (StatId counted : {StatId::TotalDeaths, StatId::DeathsByTrap, KillStatOf(killType)}) {
            if (counted != StatId::None) ++before[EnumName(counted)];
        }
        EXPECT_EQ(after, before) << "what a kill by " << killType << " counts";
    }

    /// Idle copies in a pool, and the empty folder that holds them, are not left over.
    static bool IsShown(const Object& root) {
        const std::vector<Ref<Object>> children = root.Children();
        return root.IsActive() &&
               (!root.Components().empty() ||
                std::ranges::any_of(children, [](const Ref<Object>& child) { return child->IsActive(); }));
    }

    /// Roots that are shown now and were not before the pieces came.
    static std::vector<std::string> NewRoots(const std::multiset<std::string>& before) {
        std::multiset<std::string> left = before;
        std::vector<std::string> added;
        for (const Ref<Object>& root : Scene::Roots()) {
            if (!IsShown(*root)) continue;
            if (auto found = left.find(root->Name()); found != left.end()) {
                left.erase(found);
            } else {
                std::string name = root->Name();
                for (const Ref<Object>& child : root->Children()) {
                    if (child->IsActive()) name += " " + child->Name();
                }
                added.push_back(name);
            }
        }
        return added;
    }

    static std::multiset<std::string> ShownRoots() {
        std::multiset<std::string> names;
        for (const Ref<Object>& root : Scene::Roots()) {
            if (IsShown(*root)) names.insert(root->Name());
        }
        return names;
    }

    /// Huge bombs on every laid piece: they take all that bombs may take, and pass the indestructible by.
    void BombAll(const std::vector<Ref<Placeable>>& pieces) {
        for (const Laid& piece : laid) bombSpots.push_back(piece.position);
        for (const Vec2& spot : bombSpots) {
            const Ref<Bomb> bomb = Template<Placeable>("pieces/items/huge_bomb").Instantiate().As<Bomb>();
            bomb->PickUp();
            bomb->EnablePlacement(true);
            bomb->GetObject().SetPosition(spot);
            RunFrames(2);
            bomb->Place(Victim);
            ASSERT_TRUE(WaitUntil([&] { return !bomb || bomb->MarkedForDestruction(); }, 5));
        }
        RunSeconds(1);
        for (const Ref<Placeable>& piece : pieces) {
            if (piece && piece->inDestructible) {
                EXPECT_FALSE(piece->MarkedForDestruction()) << "bombs pass it by";
                survivors.push_back(piece);
            } else {
                EXPECT_TRUE(!piece || piece->MarkedForDestruction());
            }
        }
        Match().DestroyMarkedPiecesNow();
        RunSeconds(3);
        for (const Ref<Placeable>& piece : pieces) EXPECT_EQ(bool(piece), Contains(survivors, piece));
    }

    /// What no bomb could take goes when the level is cleared back to what it was at first.
    void ClearSurvivors() {
        if (survivors.empty()) return;
        Saver().QuickClear(true);
        RunSeconds(1);
        for (const Ref<Placeable>& piece : survivors) EXPECT_FALSE(piece) << "cleared with the level";
    }

    std::vector<Ref<Placeable>> levelPieces;
    std::vector<Laid> laid;
    std::vector<Pose> laidPoses;
    std::vector<int> riders;
    std::vector<Vec2> bombSpots;            ///< Besides where the pieces were laid.
    std::vector<Ref<Placeable>> survivors;  ///< Of the bombs.
    HeardMessages<MsgPointAwarded> points;
};

TEST_P(CatalogueLife, PickedLaidEveryWayRoundRunSavedAndBombed) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(0.5);
    const std::multiset<std::string> before = ShownRoots();
    levelPieces = Placeable::AllPlaceables();

    LayEveryWayRound();
    if (HasFatalFailure()) return;
    const std::vector<Ref<Placeable>> placed = PiecesOf(Builder);

    RunAll();
    if (HasFatalFailure()) return;
    ExpectActive(placed);
    for (const Ref<Placeable>& piece : placed) {
        for (const Ref<Placeable>& trap : TrapsOf(*piece)) {
            SCOPED_TRACE(fmt::format("{} turned {}", trap->Name, piece->GetObject().Angle()));
            BaitWith(*trap);
        }
    }
    GameEventManager::SendEvent(PauseEvent{true, Victim});
    RunSeconds(0.5);
    GameEventManager::SendEvent(PauseEvent{false, Victim});
    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    ExpectActive(placed);

    BuildAll();
    if (HasFatalFailure()) return;
    std::vector<Ref<Placeable>> restored;
    if (!laid.empty()) {
        restored = SaveClearAndRestore(laid, [this](int player) { return PiecesOf(player); });
        ASSERT_FALSE(restored.empty());
        for (size_t i = 0; i < restored.size(); ++i) {
            EXPECT_EQ(Pose::Of(restored[i]->GetObject()), laidPoses[i]) << "the restored piece stands as it was laid";
            EXPECT_EQ(Distinct(restored[i]->GetChildrenAndParts()), riders[i]) << "with what was stuck to it";
        }
        LiftAndMoveUp(*restored.front());
        if (HasFatalFailure()) return;
    }
    RunAll();
    if (HasFatalFailure()) return;
    ExpectActive(restored);
    Screenshot("catalogue_life_" + TestNameOf({GetParam(), 0}));

    BuildAll();
    if (HasFatalFailure()) return;
    BombAll(restored);
    ClearSurvivors();
    EXPECT_THAT(NewRoots(before), testing::IsEmpty()) << "nothing is left of them";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueLife, testing::ValuesIn(CatalogueEntries()), TestNameOf);

}  // namespace
}  // namespace brambleton
