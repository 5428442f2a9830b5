/*
 * Draws the points graph: it lays out a grid scaled to the winning score, gives each player a line
 * and feeds new points to the lines over time. Start-up fixes SizeFactor, the width of one point,
 * and fills a pool of inactive pieces for each drawn type. SetPlayerCount must run before
 * SetPlayerCharacter, which ties a network number to a line so that records can find it.
 * displayNewScore sorts the records and starts a routine that waits for the board to be visible,
 * then hands them to the lines, which take their pieces back out of this board's pool. While
 * DrawingScore is set, the timed hide stands still.
 */
#include "game/hud/scoreboards/graph_score_board.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/character/character.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/hud/scoreboards/comeback_watch.h"
#include "game/hud/scoreboards/score_line.h"
#include "game/hud/scoreboards/score_piece.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

constexpr Vec3 GridLineScale{2, 2, 2};
constexpr Vec3 GridLabelScale{0.5f, 1, 1};

/// Where each point type's template sits among the graph's, or -1 for one that is not drawn.
int TemplateSlot(PointBlockType type) {
    // These numbers index scorePieceTemplates and must follow the order of templateNames in
    // Describe, or a type would be drawn with another's template. The names differ in places:
    // `trap` is slot 2, which is "scorePieceKill".
    switch (type) {
        case PointBlockType::win: return 0;
        case PointBlockType::soloWin: return 1;
        case PointBlockType::trap: return 2;
        case PointBlockType::comeback: return 3;
        case PointBlockType::first: return 4;
        case PointBlockType::coin: return 5;
        case PointBlockType::winDead: return 6;
        case PointBlockType::second: return 7;
        case PointBlockType::third: return 8;
        case PointBlockType::fourth: return 9;
        case PointBlockType::suicide: break;
    }
    return -1;
}

// Coins are absent because PauseBefore gives them a changing pause of their own. The types in
// neither group appear together, without a pause between them.
bool DrawnOneByOne(PointBlockType type) {
    return type == PointBlockType::trap || type == PointBlockType::suicide || type == PointBlockType::comeback;
}

}  // namespace

REGISTER_COMPONENT(GraphScoreBoard);

void GraphScoreBoard::Describe(Fields& fields) {
    BaseScoreboard::Describe(fields);
    static constexpr const char* templateNames[PointTypes] = {
        "scorePieceWin",  "scorePieceWinSolo", "scorePieceKill",   "scorePieceComeback", "scorePieceFirst",
        "scorePieceCoin", "scorePieceWinDead", "scorePieceSecond", "scorePieceThird",    "scorePieceFourth"};
    for (int i = 0; i < PointTypes; ++i) fields.Required(templateNames[i], scorePieceTemplates[i]);
    fields.Required("scorePiecePool", scorePiecePool);
    fields.Required("scoreLineTemplate", scoreLineTemplate);
    fields.Required("mainParent", mainParent);
    fields.Required("ScorePositions", ScorePositions);
    fields.Optional("CustomLevelText", CustomLevelText);
    fields.Optional("drawTypeTime", drawTypeTime);
    fields.Optional("drawIndividualBlockTime", drawIndividualBlockTime);
    fields.Required("SolidLineTemplate", SolidLineTemplate);
    fields.Required("DashedLineTemplate", DashedLineTemplate);
    fields.Required("GridHolder", GridHolder);
    fields.Required("TargetGoalDistanc", TargetGoalDistanc);
    fields.Required("ExtendPaperDistance", ExtendPaperDistance);
    fields.Optional("PaperExtendor", PaperExtendor);
}

void GraphScoreBoard::OnStart() {
    BaseScoreboard::OnStart();
    SetUpGrid();
    ExtendScoreboard(false);
    FillPool();
}

void GraphScoreBoard::SetUpGrid() {
    // A preset may allow a winning score below one win, and a win worth nothing: both would leave no interval.
    const int v = std::max(1, GameSettings::GetInstance().DefaultRuleset().PointTypeValue(PointBlockType::win));
    // One interval stands for one win, and the integer division drops any remainder. With a
    // winning score of 15, a win worth 3 and the goal at x = 600, n is 5, the interval `a` is 120
    // and SizeFactor is 40 a point. A score of 16 would still give 5 intervals.
    const int n = std::max(1, GameSettings::GetInstance().MaxScore() / v);
    const float a = TargetGoalDistanc->LocalPosition().x / static_cast<float>(n);
    SizeFactor = a / static_cast<float>(v);

    for (int i = 0; i <= n; ++i) {
        // The origin and the goal are solid; the lines between are dashed and numbered by wins,
        // not by points.
        const bool solid = i == 0 || i == n;
        const Ref<Object> line = (solid ? SolidLineTemplate : DashedLineTemplate).Instantiate({.parent = &*GridHolder});
        line->SetLocalRotation(NoRotation);
        line->SetLocalScale(GridLineScale);
        line->SetLocalPosition(Vec3(a * static_cast<float>(i), 0, 0));
        if (!solid) {
            if (const Ref<Label> label = line->FindInChildren<Label>()) {
                label->SetText(std::to_string(i));
                label->GetObject().SetLocalScale(GridLabelScale);
            }
        }
        // The goal line is drawn slightly short of its exact place, by a quarter of an interval
        // divided by n. With n = 5 and an interval of 120 that is 6, so it stands at 594 instead
        // of 600.
        if (i == n) line->SetLocalPosition(Vec3(a * static_cast<float>(n) - a / (4 * static_cast<float>(n)), 0, 0));
    }
}

// Makes 30 pieces for each of the 10 slots, 300 in all, so that drawing rarely has to instantiate
// any.
void GraphScoreBoard::FillPool() {
    for (int slot = 0; slot < PointTypes; ++slot) {
        for (int i = 0; i < maxCachedScorePieces; ++i) {
            preinstantiatedScorePieces[slot].push_back(
                scorePieceTemplates[slot].Instantiate({.parent = &*scorePiecePool, .active = false}));
        }
    }
}

Ref<ScorePiece> GraphScoreBoard::GetPreinstantiatedPointBlock(const PointBlock& record) {
    const int slot = TemplateSlot(record.type);
    if (slot < 0) return nullptr;
    std::vector<Ref<ScorePiece>>& pool = preinstantiatedScorePieces[slot];
    // Empty references are dropped first, so that the piece taken from the back below is a live
    // one.
    std::erase_if(pool, [](const Ref<ScorePiece>& piece) { return !piece; });
    // A slot that runs dry is refilled with a whole batch. Pieces handed out never come back to
    // the pool, so a 31st piece of one type brings in another 30.
    if (pool.empty()) {
        for (int i = 0; i < maxCachedScorePieces; ++i) {
            pool.push_back(scorePieceTemplates[slot].Instantiate({.parent = &*scorePiecePool, .active = false}));
        }
    }
    const Ref<ScorePiece> piece = pool.back();
    pool.pop_back();
    piece->GetObject().SetActive(true);
    return piece;
}

void GraphScoreBoard::SetPlayerCount(int numberPlayers) {
    if (numberPlayers <= 0 || numberPlayers > 4) {
        Log::Warning("GraphScoreBoard.SetPlayerCount: invalid number of players: {}", numberPlayers);
    }
    // A bad count is warned about but still used after clamping: 6 makes four lines, and 0 or less
    // makes none.
    const int count = std::clamp(numberPlayers, 0, 4);
    playerScoreLines.clear();
    for (int i = 0; i < count; ++i) {
        const Ref<ScoreLine> line = scoreLineTemplate.Instantiate(
            {.parent = &*mainParent, .position = ScorePositions[i]->Position(), .rotation = NoRotation});
        line->GetObject().SetLocalScale(Vec3(1));
        // The line reads its pool, scale and paper edge through this reference without checking
        // it, so it must be set before any point is added.
        line->scoreBoardParent = this;
        playerScoreLines.push_back(line);
    }
}

void GraphScoreBoard::SetPlayerCharacter(int order, Animals character, bool altSkin, const LobbyPlayer& lobbyPl,
                                         int handicap) {
    if (order < 0 || order > 3 || order >= static_cast<int>(playerScoreLines.size())) return;
    ScoreLine& line = *playerScoreLines[order];
    // MarkPlayerDisconnected finds lines by this value, so it has to be kept along with the icon.
    line.Animal = character;
    line.SetAnimalIcon(character);
    line.SetHandicap(handicap);
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (session && session->IsInOnlineGame()) {
        line.UsePlayerName(lobbyPl);
    } else {
        line.UseAnimalName(Character::GetLocalizedAnimal(character, altSkin));
    }
    // The first line registered for a network number keeps it, and later points for that number go
    // to that line.
    if (scorelineRelation.contains(lobbyPl.networkNumber)) {
        Log::Warning("Player number {} already exists in scoreboard", lobbyPl.networkNumber);
        return;
    }
    scorelineRelation[lobbyPl.networkNumber] = &line;
}

// Records and the comeback check know players by network number, not by turn order, hence the map.
// An unknown number gives an empty reference.
Ref<ScoreLine> GraphScoreBoard::LineOf(int networkNumber) const {
    const Ref<ScoreLine>* line = scorelineRelation.find(networkNumber);
    return line ? *line : nullptr;
}

void GraphScoreBoard::MarkPlayerDisconnected(Animals animal) {
    for (ScoreLine* line : playerScoreLines) {
        if (line && line->Animal == animal) line->SetDisconnected(true);
    }
}

void GraphScoreBoard::ShowCustomLevelText(const std::string& text) {
    if (!CustomLevelText) return;
    CustomLevelText->SetEnabled(true);
    CustomLevelText->SetText(text);
}

void GraphScoreBoard::HideCustomLevelText() {
    if (CustomLevelText) CustomLevelText->SetEnabled(false);
}

void GraphScoreBoard::Show(float time, bool GameShowing) {
    BaseScoreboard::Show(GameShowing);
    // Restarts the countdown on each call. A time of 0 or less leaves the board up until something
    // else hides it.
    scoreTimer = time;
    timed = time > 0;
    ShowScoreLineTextbacking(GameShowing);
}

void GraphScoreBoard::ExtendScoreboard(bool extend) {
    if (PaperExtendor) PaperExtendor->SetBool("Out", extend);
}

float GraphScoreBoard::ExtendPaperX() const {
    return ExtendPaperDistance->LocalPosition().x;
}

// Without a PaperExtendor, the board's own rectangle serves as the paper.
float GraphScoreBoard::PaperRightInWorld() const {
    return UiRect::Of(PaperExtendor ? PaperExtendor->GetObject() : GetObject()).WorldRect().max.x;
}

void GraphScoreBoard::ShowScoreLineTextbacking(bool show) {
    for (ScoreLine* line : playerScoreLines) {
        if (line) line->ShowtextBacking(show);
    }
}

void GraphScoreBoard::OnUpdate() {
    // Time spent getting into place or drawing does not count. With a time of 5 and 3 seconds of
    // drawing, the hide comes 5 seconds after the drawing ends.
    if (!timed || !actuallyVisible || DrawingScore) return;
    scoreTimer -= Time::UnscaledDelta();
    if (scoreTimer <= 0) Hide(true, true);
}

void GraphScoreBoard::displayNewScore(const std::vector<PointBlock>& pointBlockList) {
    // Set before the routine starts, so OnUpdate cannot hide the board while the routine is still
    // waiting for its first frame.
    DrawingScore = true;
    std::vector<PointBlock> records = pointBlockList;
    // Records of one type must lie together, because both the pauses and the single name for each
    // run depend on neighbours sharing a type. The stable sort keeps records of the same type in
    // the order they were given.
    std::ranges::stable_sort(records, {}, [](const PointBlock& record) { return static_cast<int>(record.type); });
    StartRoutine(distributeAllPoints(std::move(records)));
}

float GraphScoreBoard::PauseBefore(PointBlockType type, PointBlockType current, int coinCount, int& coinIndex) const {
    // A change of type is checked first, so the first coin after another type waits drawTypeTime
    // and does not advance coinIndex.
    if (type != current) return drawTypeTime;
    if (DrawnOneByOne(type)) return drawIndividualBlockTime;
    if (type != PointBlockType::coin) return 0;

    // Coins come one by one, quicker and quicker, and quicker still when there are many.
    const bool many = coinCount > 100;
    // With the default 0.5 and 100 coins or fewer, `fast` is 0.05 and the ramp has 5 steps: the
    // pauses run 0.5, 0.41, 0.32, 0.23, 0.14, then stay at 0.05. Above 100 coins they fall over 10
    // steps to 0.025.
    const float fast = drawIndividualBlockTime / (many ? 20.0f : 10.0f);
    const int ramp = many ? 10 : 5;
    const int k = coinIndex++;
    if (k >= ramp) return fast;
    return drawIndividualBlockTime +
           (fast - drawIndividualBlockTime) * static_cast<float>(k) / static_cast<float>(ramp);
}

// The records are taken by value so that the coroutine owns them across its waits; a reference
// could outlive the caller's list.
Routine GraphScoreBoard::distributeAllPoints(std::vector<PointBlock> records) {
    co_await NextFrame();
    while (!actuallyVisible) co_await NextFrame();

    const int coinCount = static_cast<int>(
        std::ranges::count(records, PointBlockType::coin, [](const PointBlock& record) { return record.type; }));
    int coinIndex = 0;
    // Starting from `win` lets a round that opens with wins draw them at once; any other first
    // type waits drawTypeTime.
    PointBlockType current = PointBlockType::win;
    for (const PointBlock& record : records) {
        const float pause = PauseBefore(record.type, current, coinCount, coinIndex);
        // Skip is read again for each record, so setting it midway drops the pauses still to come,
        // though a wait already begun runs out.
        if (!Skip && pause > 0) co_await Seconds(pause);

        if (const Ref<ScoreLine> line = LineOf(record.playerNumber)) {
            // A disconnected player's record is passed over quietly, while one with no line at all
            // is logged.
            if (!line->Disconnected) line->AddScorePointBlock(record);
        } else {
            Log::Warning("PointBlock Error, player number: {}", record.playerNumber);
        }
        current = record.type;
    }

    const ComebackWatch* comebacks = ComebackWatch::Find();
    for (auto& [number, line] : scorelineRelation) {
        if (!line) continue;
        if (comebacks && comebacks->DueComeback(number)) {
            line->ActivateComeback();
        } else {
            line->DeActivateComeback();
        }
    }

    // This wait is kept even with Skip, so the finished graph stays up for a moment before the
    // timed hide can resume.
    co_await Seconds(drawTypeTime);

    for (ScoreLine* line : playerScoreLines) {
        // Ends the run of names. Otherwise the first piece of the next drawing, if of the same
        // type, would switch off the name left by this one.
        if (line) line->clearLastNewScorePiece();
    }
    // Skip lasts for one drawing only. Clearing DrawingScore lets OnUpdate count down again.
    Skip = false;
    DrawingScore = false;
}

}  // namespace brambleton
