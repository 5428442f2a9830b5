/*
 * Shows synced input as a colour. The peer with authority copies button and stick events into the
 * five synced fields, and OnUpdate paints the sprite from them.
 */
#include "game/stage/debug/network_tester.h"

#include "engine/net/synced_state.h"
#include "engine/render/sprite.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"

namespace brambleton {

REGISTER_COMPONENT(NetworkTester);

void NetworkTester::DescribeSynced(SyncedState& state) {
    state.Add(A, B, X, Y, SyncFloat);
}

void NetworkTester::OnStart() {
    Controller::AddGlobalReceiver(this);
}

void NetworkTester::ReceiveEvent(InputEvent& event) {
    if (!HasAuthority()) return;
    if (event.Changed) {
        if (event.Key == InputKey::Accept) A = event.Valueb;
        if (event.Key == InputKey::Back) B = event.Valueb;
        if (event.Key == InputKey::Sprint) X = event.Valueb;
        if (event.Key == InputKey::Inventory) Y = event.Valueb;
    }
    if (event.Sender) SyncFloat = event.Sender->GetVector(false).x;
}

void NetworkTester::OnUpdate() {
    Color color{0.5f, 0.5f, 0.5f};
    // Later lines win, so with several buttons held A beats B, B beats X and X beats Y.
    if (Y) color = {1, 0.92156863f, 0.015686275f};
    if (X) color = {0, 0, 1};
    if (B) color = {1, 0, 0};
    if (A) color = {0, 1, 0};
    // At 0 the button colour shows unchanged; -0.5 goes halfway to black and 1 gives full white.
    Find<Sprite>()->color = Lerp(color, SyncFloat < 0 ? Color::Black : Color::White, std::abs(SyncFloat));
}

}  // namespace brambleton
