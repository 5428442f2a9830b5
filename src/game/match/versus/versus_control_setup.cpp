#include "engine/system/pending.h"
#include "game/match/versus/versus_control.h"

namespace brambleton {

REGISTER_COMPONENT(VersusControl);

void VersusControl::Describe(Fields& /*fields*/) {
    Pending();
}

void VersusControl::handleEvent(const GameEvent& /*event*/) {
    Pending();
}

void VersusControl::ReceiveEvent(InputEvent& /*event*/) {
    Pending();
}

bool VersusControl::PartyBoxStillActive() const {
    Pending();
    return false;
}

bool VersusControl::playersLeftToPlace() const {
    Pending();
    return false;
}

int VersusControl::maxScore() const {
    Pending();
    return 0;
}

int VersusControl::currentWinningScore() const {
    Pending();
    return 0;
}

std::vector<int> VersusControl::Scores() const {
    Pending();
    return {};
}

int VersusControl::GetRank(int /*networkNumber*/) const {
    Pending();
    return 0;
}

bool VersusControl::IsRunClockTripped() const {
    Pending();
    return false;
}

void VersusControl::OnRunTimerLimitReached() {
    Pending();
}

int VersusControl::PlacementsLeft(int /*networkNumber*/) const {
    Pending();
    return 0;
}

void VersusControl::DescribeSynced(SyncedState& /*state*/) {
    Pending();
}

void VersusControl::OnStart() {
    Pending();
}

void VersusControl::OnUpdate() {
    Pending();
}

void VersusControl::ChangeListener(bool /*adding*/) {
    Pending();
}

void VersusControl::SetupStart(GameMode /*mode*/) {
    Pending();
}

void VersusControl::DoStart() {
    Pending();
}

void VersusControl::PeekAtScoreboard() {
    Pending();
}

void VersusControl::SetUpBook() {
    Pending();
}

void VersusControl::SetUpScoreboardLines() {
    Pending();
}

Routine VersusControl::WaitForPreGameEvents(Action /*onFinish*/) {
    Pending();
    co_return;
}

void VersusControl::OnFinishSetupStart() {
    Pending();
}

void VersusControl::ShuffleStartPosition() {
    Pending();
}

}  // namespace brambleton
