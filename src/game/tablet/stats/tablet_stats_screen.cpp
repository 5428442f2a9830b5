/*
 * Turns the main user's save data into label texts and moves between the pages that show them.
 * OnCreate names the rows once, while UpdateStats refreshes the figures when the screen is enabled
 * and after a reset, passing one save to each of the fill methods. Page changes go through
 * subdialogController, and lastEnteredSubdialog remembers the category page opened last so that a
 * right turn can reopen it. Scroll input goes to the scroller of whichever page is current.
 */
#include "game/tablet/stats/tablet_stats_screen.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/assets/counted_text.h"
#include "engine/audio/audio.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/platform/sign_in_service.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller_monitor.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/stats/tablet_stat_data.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletStatsScreen);

namespace {

constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerHour = 3600;

// Pairs the name under which a label is bound with the counter it shows. The two names may differ:
// BombsUsed shows Stats::BombsPlaced.
struct ItemCounter {
    const char* field;
    StatKey<StatCount> stat;
};

// The position in this table is also the index into itemLabels, both when the labels are bound and
// when they are filled.
constexpr ItemCounter itemCounters[] = {
    {"PiecesPlaced", Stats::PiecesPlaced},
    {"PiecesDestroyed", Stats::PiecesDestroyed},
    {"TrapsPlaced", Stats::TrapsPlaced},
    {"BombsUsed", Stats::BombsPlaced},
    {"PiecesGlued", Stats::PiecesGlued},
    {"LargeContraptionsMade", Stats::LargeContraptionsMade},
    {"TimesTeleported", Stats::TimesTeleported},
    {"SpringBounces", Stats::SpringBounces},
    {"DeathsBySpikeBall", Stats::DeathsBySpikeBall},
    {"DeathsByArrow", Stats::DeathsByArrow},
    {"DeathsByTennisBall", Stats::DeathsByTennisBall},
    {"DeathsBySpinningSaw", Stats::DeathsBySpinningSaw},
    {"DeathsByLinearSaw", Stats::DeathsByLinearSaw},
    {"DeathsByPropeller", Stats::DeathsByPropeller},
    {"DeathsByFlippingBlock", Stats::DeathsByFlippingBlock},
    {"DeathsByBlackHole", Stats::DeathsByBlackHole},
    {"DeathsByHockeyPuck", Stats::DeathsByHockeyPuck},
    {"DeathsByPunchingPlant", Stats::DeathsByPunchingPlant},
    {"CoinsCollected", Stats::CoinsCollected},
    {"TrapPoints", Stats::TrapPointsEarned},
    {"DeathsByPressureTriggerSpikes", Stats::DeathsByPressureTriggerSpikes},
    {"DeathsByWreckingBall", Stats::DeathsByWreckingBall},
};

bool MainControllerSet() {
    return ControllerMonitor::Instance().IsMainControllerSet();
}

int CountOf(const SaveFileData& save, StatKey<StatCount> key) {
    return save.GetStat(key).count;
}

std::string Number(int64_t value) {
    return std::to_string(value);
}

// The 64-bit start value sets the type of the running sum, so large totals are not added up in an
// int.
int64_t Sum(const StatCountArray& array) {
    return std::accumulate(array.values.begin(), array.values.end(), int64_t{0});
}

// An index outside the array gives zero or false instead of a bad read. A save whose arrays are
// shorter than the list of animals or levels thus yields a locked row with zero figures.
template <class Value>
Value At(const std::vector<Value>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : Value{};
}

std::string ShareOfGames(const SaveFileData& save, StatKey<StatCount> key) {
    const int games = CountOf(save, Stats::GamesPlayed);
    // Keeps a save without games from dividing by zero.
    if (games < 1) return "0%";
    // The cast comes before the division, so 3 games out of 4 give 0.75 and not an integer 0.
    return Localization::FormatPercent(static_cast<double>(CountOf(save, key)) / games, 1);
}

}  // namespace

// An entry added or dropped stops the build here. The loops run to ItemCounterCount and not to the
// size of the table, so the two lengths have to change together.
static_assert(std::size(itemCounters) == 22);

void TabletStatsScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("subdialogController", subdialogController);
    fields.Required("statsDialog", statsDialog);
    fields.Required("animalStatsDialog", animalStatsDialog);
    fields.Required("itemStatsDialog", itemStatsDialog);
    fields.Required("levelStatsDialog", levelStatsDialog);
    fields.Required("resetStatsDialog", resetStatsDialog);
    fields.Required("animalStatsScroller", animalStatsScroller);
    fields.Required("levelStatsScroller", levelStatsScroller);
    fields.Required("itemStatsScroller", itemStatsScroller);
    fields.Required("AnimalStatsList", AnimalStatsList);
    fields.Required("LevelsStatsList", LevelsStatsList);
    fields.Required("VersionNumber", VersionNumber);
    fields.Required("currentUsername", currentUsername);
    fields.Required("TotalWins", TotalWins);
    fields.Required("TotalGoals", TotalGoals);
    fields.Required("TotalDeaths", TotalDeaths);
    fields.Required("TotalPlays", TotalPlays);
    fields.Required("TotalLevelTime", TotalLevelTime);
    fields.Required("TotalRounds", TotalRounds);
    fields.Required("PartyModePercent", PartyModePercent);
    fields.Required("CreativeModePercent", CreativeModePercent);
    fields.Required("Jumps", Jumps);
    fields.Required("DistanceRun", DistanceRun);
    fields.Required("ComebackPoints", ComebackPoints);
    fields.Required("SoloPoints", SoloPoints);
    fields.Required("PostMortemPoints", PostMortemPoints);
    // Binds in table order, so that itemLabels[3] is the label for BombsUsed, the fourth entry.
    // UpdateItems relies on the same pairing.
    for (int index = 0; index < ItemCounterCount; ++index)
        fields.Required(itemCounters[index].field, itemLabels[index]);
    fields.Operation<&TabletStatsScreen::OnClickAnimalStats>("OnClickAnimalStats");
    fields.Operation<&TabletStatsScreen::OnClickItemStats>("OnClickItemStats");
    fields.Operation<&TabletStatsScreen::OnClickLevelStats>("OnClickLevelStats");
    fields.Operation<&TabletStatsScreen::OnClickResetStats>("OnClickResetStats");
    fields.Operation<&TabletStatsScreen::OnClickConfirmResetStats>("OnClickConfirmResetStats");
    fields.Operation<&TabletStatsScreen::OnClickStatsStats>("OnClickStatsStats");
}

void TabletStatsScreen::OnCreate() {
    TabletScreen::OnCreate();
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
    // A name depends only on the row's type, so setting it once is enough; UpdateStats leaves the
    // names alone.
    for (const Ref<TabletStatData>& row : AnimalStatsList) row->NameAnimal();
    for (const Ref<TabletStatData>& row : LevelsStatsList) row->NameLevel();
}

void TabletStatsScreen::OnDestroy() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, false);
    TabletScreen::OnDestroy();
}

void TabletStatsScreen::OnEnable() {
    TabletScreen::OnEnable();
    // The figures belong to the main user, so without a main controller the labels keep the texts
    // they had.
    if (MainControllerSet()) UpdateStats();
}

void TabletStatsScreen::OnTransitionInBegin() {
    TabletScreen::OnTransitionInBegin();
    IPlatformServices* platform = IPlatformServices::Find();
    // The name is blanked when there is no main controller or no platform service, so an earlier
    // user's name does not stay on show.
    currentUsername->SetText(MainControllerSet() && platform ? platform->SignIn().DisplayName() : "");
}

// The figures

std::string TabletStatsScreen::SecondsToHoursAndMinutes(int seconds) {
    // For 3725 seconds this is 62 - 1 * 60 = 2 minutes, and the hours are (3725 - 120) / 3600 = 1,
    // giving 01:02. The 5 seconds left over are dropped. Hours are not capped at two digits:
    // 360000 seconds give 100:00.
    const int minutes = seconds / SecondsPerMinute - (seconds / SecondsPerHour) * SecondsPerMinute;
    const int hours = (seconds - minutes * SecondsPerMinute) / SecondsPerHour;
    return fmt::format("{:02}:{:02}", hours, minutes);
}

void TabletStatsScreen::UpdateStats() {
    VersionNumber->SetText("v" + GameSettings::GetInstance().VersionNumberToShow());
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    UpdateLiveStates(save);
    UpdateAnimals(save);
    UpdateLevels(save);
    UpdateItems(save);
    UpdateTotals(save);
}

void TabletStatsScreen::UpdateLiveStates(const SaveFileData& save) {
    // Ground and wall jumps share one figure. Widening the first operand makes the addition
    // 64-bit.
    Jumps->SetText(Number(int64_t{CountOf(save, Stats::Jumps)} + CountOf(save, Stats::WallJumps)));
    DistanceRun->SetText(Localization::FormatFixed(save.GetStat(Stats::DistanceRun).value, 2));
    ComebackPoints->SetText(Number(CountOf(save, Stats::ComebackPointsEarned)));
    SoloPoints->SetText(Number(CountOf(save, Stats::SoloPointsEarned)));
    PostMortemPoints->SetText(Number(CountOf(save, Stats::PostmortemVictories)));
}

void TabletStatsScreen::UpdateAnimals(const SaveFileData& save) {
    const auto& unlocked = save.GetStat(Stats::CharactersUnlocked).values;
    const auto& wins = save.GetStat(Stats::CharacterWins).values;
    const auto& goals = save.GetStat(Stats::CharacterSuccess).values;
    const auto& deaths = save.GetStat(Stats::CharacterDeaths).values;
    for (const Ref<TabletStatData>& row : AnimalStatsList) {
        // One index serves all four arrays, which are laid out by the numeric value of the animal
        // type.
        const int animal = ToInt(row->animalType);
        // The row of a locked animal is hidden but still filled, so its figures are right as soon
        // as it is shown.
        row->GetObject().SetActive(At(unlocked, animal));
        row->DataSlots1->SetText(Number(At(wins, animal)));
        row->DataSlots2->SetText(Number(At(goals, animal)));
        row->DataSlots3->SetText(Number(At(deaths, animal)));
    }
}

void TabletStatsScreen::UpdateLevels(const SaveFileData& save) {
    const auto& unlocked = save.GetStat(Stats::LevelsUnlocked).values;
    const auto& played = save.GetStat(Stats::LevelsPlayed).values;
    const auto& time = save.GetStat(Stats::TotalLevelTime).values;
    const auto& rounds = save.GetStat(Stats::TotalLevelRounds).values;
    for (const Ref<TabletStatData>& row : LevelsStatsList) {
        const int level = ToInt(row->levelType);
        row->GetObject().SetActive(At(unlocked, level));
        row->DataSlots1->SetText(Number(At(played, level)));
        // The cast cuts fractions of a second before the time is split into hours and minutes.
        row->DataSlots2->SetText(SecondsToHoursAndMinutes(static_cast<int>(At(time, level))));
        row->DataSlots3->SetText(Number(At(rounds, level)));
    }
}

void TabletStatsScreen::UpdateItems(const SaveFileData& save) {
    for (int index = 0; index < ItemCounterCount; ++index)
        itemLabels[index]->SetText(Number(CountOf(save, itemCounters[index].stat)));
}

void TabletStatsScreen::UpdateTotals(const SaveFileData& save) {
    // Wins and goals are summed over the whole per-character arrays, including animals whose row
    // is hidden or that have no row. Deaths come from a counter of their own, so that total need
    // not equal the sum of the rows.
    TotalWins->SetText(Number(Sum(save.GetStat(Stats::CharacterWins))));
    TotalGoals->SetText(Number(Sum(save.GetStat(Stats::CharacterSuccess))));
    TotalDeaths->SetText(Number(CountOf(save, Stats::TotalDeaths)));
    TotalPlays->SetText(Number(CountOf(save, Stats::GamesPlayed)));
    TotalRounds->SetText(Number(CountOf(save, Stats::TotalRounds)));
    // Locked levels count too: only the rows decide which levels are summed.
    float seconds = 0;
    const auto& time = save.GetStat(Stats::TotalLevelTime).values;
    // Seconds are added before rounding to minutes, so the total can exceed what the rows seem to
    // add up to: two levels of 59 seconds each show 00:00, yet together they make 118 seconds and
    // show 00:01.
    for (const Ref<TabletStatData>& row : LevelsStatsList) seconds += At(time, ToInt(row->levelType));
    TotalLevelTime->SetText(SecondsToHoursAndMinutes(static_cast<int>(seconds)));
    PartyModePercent->SetText(ShareOfGames(save, Stats::PartyModeGamesPlayed));
    CreativeModePercent->SetText(ShareOfGames(save, Stats::CreativeModeGamesPlayed));
}

// The pages

void TabletStatsScreen::SlideToSubDialog(Object* page) {
    // A click during a slide is ignored, so it cannot replace the transition under way or change
    // the remembered page.
    if (!page || subdialogController->IsAnimating()) return;
    lastEnteredSubdialog = page;
    subdialogController->TransitionLeftTo(*page);
}

void TabletStatsScreen::OnClickAnimalStats(PickCursor*) {
    SlideToSubDialog(animalStatsDialog.Get());
}

void TabletStatsScreen::OnClickItemStats(PickCursor*) {
    SlideToSubDialog(itemStatsDialog.Get());
}

void TabletStatsScreen::OnClickLevelStats(PickCursor*) {
    SlideToSubDialog(levelStatsDialog.Get());
}

void TabletStatsScreen::OnClickResetStats(PickCursor*) {
    Audio::Post("UI_UPad_Warning", GetObject());
    subdialogController->TransitionLeftTo(*resetStatsDialog);
    // The reset page is not one to return to by a right turn. Forgetting the last category as well
    // means that such a turn does nothing on the main page until a category is opened again.
    lastEnteredSubdialog = nullptr;
}

void TabletStatsScreen::OnClickConfirmResetStats(PickCursor*) {
    // The save has to be cleared before UpdateStats runs, or the labels would be filled with the
    // old figures again.
    StatTracker::Instance().ClearStatsAndUnlocks(StatTracker::MainUser);
    subdialogController->TransitionRightTo(*statsDialog);
    UpdateStats();
}

void TabletStatsScreen::OnClickStatsStats(PickCursor*) {
    // Sliding right to the page just below the top pops the current one, so returning to the main
    // page this way does not make the stack grow.
    subdialogController->TransitionRightTo(*statsDialog);
}

bool TabletStatsScreen::OnPressBack(PickCursor*) {
    // On the main page there is nothing to pop, and false tells the caller that the press was not
    // used here.
    if (subdialogController->IsOnMainSubdialog()) return false;
    subdialogController->PopSubdialog();
    return true;
}

// The result is null on the main and reset pages, which have no scroller here, so callers must
// test it.
TabletSimpleScroll* TabletStatsScreen::ShownScroller() const {
    const Object* shown = subdialogController->CurrentSubdialog();
    if (!shown) return nullptr;
    if (shown == itemStatsDialog.Get()) return itemStatsScroller.Get();
    if (shown == levelStatsDialog.Get()) return levelStatsScroller.Get();
    if (shown == animalStatsDialog.Get()) return animalStatsScroller.Get();
    return nullptr;
}

void TabletStatsScreen::OnCursorScroll(Vec2 amount) {
    // Only the vertical part of the movement is used.
    if (TabletSimpleScroll* scroller = ShownScroller()) scroller->ApplyScrolling(amount.y);
}

bool TabletStatsScreen::ScrollByWheel(PickCursor* cursor, bool left) {
    TabletSimpleScroll* scroller = ShownScroller();
    // Only a wheel turn over a scrollable page is taken; false leaves any other turn to the
    // caller.
    if (!cursor || !cursor->LastRotateWasMouseWheel() || !scroller) return false;
    // Down the list is the wheel's left turn, unless the camera is mirrored.
    const bool down = left != Modifiers::GetInstance().CameraFlippedOnX();
    down ? scroller->OnClickScrollMinus(cursor) : scroller->OnClickScrollPlus(cursor);
    return true;
}

bool TabletStatsScreen::OnRotateLeft(PickCursor* cursor) {
    return ScrollByWheel(cursor, true);
}

bool TabletStatsScreen::OnRotateRight(PickCursor* cursor) {
    if (ScrollByWheel(cursor, false)) return true;
    // A wheel turn on a page without a scroller stops here, so that rolling the wheel does not
    // open a page. Other kinds of turn go on.
    if (cursor && cursor->LastRotateWasMouseWheel()) return false;
    // Reopening works only from the main page, and only once a category has been remembered by
    // SlideToSubDialog.
    if (!subdialogController->IsOnMainSubdialog() || !lastEnteredSubdialog) return false;
    subdialogController->TransitionLeftTo(*lastEnteredSubdialog);
    return true;
}

}  // namespace brambleton
