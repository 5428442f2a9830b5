/*
 * A component that listens for the game's message events and stores their texts in the order they
 * come, repeats included, for a test to search.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/objects/object.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/user_message_events.h"

namespace brambleton {

/// Keeps every line that the game asked to show the player, across scene loads.
class ShownMessages : public Component, public IGameEventListener {
public:
    void OnCreate() override {
        GetObject().KeepAcrossScenes();
        GameEventManager::ChangeListener<ShowUserMessageEvent>(this, true);
    }
    void handleEvent(const GameEvent& event) override {
        // Other kinds of event give null here and are passed over.
        if (const auto* shown = event.As<ShowUserMessageEvent>()) texts.push_back(shown->Text);
    }
    // Matches a whole text exactly, not a part of one.
    bool Has(const std::string& text) const { return std::ranges::find(texts, text) != texts.end(); }

    std::vector<std::string> texts;
};

}  // namespace brambleton
