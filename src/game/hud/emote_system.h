#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/images/image.h"
#include "game/core/events/game_event.h"
#include "game/core/types/emote_meanings.h"
#include "game/input/input_key.h"
#include "game/net/players/player_emotes.h"

namespace brambleton {

class Animator;
class Camera;
class CanvasGroup;
class Label;
class Object;
class UiImage;

/// A player's emote wheel, on their own peer: four slots around the player's animal, first of categories, then of the
/// phrases of the one chosen. A phrase goes out as a line of the chat. A small stock, which refills with time, keeps
/// anyone from sending too many.
class EmoteSystem : public PlayerEmotes, public IGameEventListener {
public:
    enum class EmoteContext { CONTEXT_RUN, CONTEXT_BUILD, CONTEXT_LOBBY };
    enum class emoteState { Nothing, SelectingCategory, SelectingMessage, EmoteSent, EmoteConfirmed };
    enum class emoteDirections { UP, RIGHT, DOWN, LEFT };

    static constexpr int MaxEmoteStock = 4;

    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;
    Ref<EmoteSystem> AsEmoteSystem() override { return this; }
    void ShowPortraitOf(Animals animal) override;

    void SetEmoteContext(EmoteContext context);
    void HideEmoteUI();

    /// The phrase in the player's language; a fresh row of symbols for the expletive.
    static std::string EmoteConverter(EmoteMeanings emote);
    static std::vector<std::string> EmoteArrayConvert(const std::vector<EmoteMeanings>& emotes);

    /// Symbols, never the same twice running, and a "!".
    static std::string GetExplitive(int minLength, int maxLength);

    /// The slots in the order up, right, down, left; numbered as the keyboard's keys are where they are used.
    void insertString(const std::vector<std::string>& texts);
    std::string getDirectionString(emoteDirections direction) const;

    emoteState State() const { return state; }
    int EmoteLimitRemaining() const { return emoteLimitRemaining; }
    float Opacity() const;
    bool PortraitShown() const;
    Object& Centre() const;

    Ref<Camera> SceneCamera;
    Ref<Camera> UICamera;
    bool isMobile = true;  ///< Touch-device behaviour, which the template may switch off.

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    Routine EmoteRefill();
    bool PadMode(const InputEvent& event) const;
    void OpenWheel();
    void ShowTitleIcons(bool show);
    void OnTrigger(const InputEvent& event, bool padMode);
    void SendEmote(InputKey key, bool padMode);
    void PickCategory(InputKey key);
    void PlaceWheel();
    void KeepOnScreen(const Camera& viewer, float depth);
    bool FollowGamePlayer(Object*& followed);
    bool FollowLobbyPlayer(Object*& followed);
    bool NumbersSlots() const;

    std::array<Ref<Label>, 4> Slots() const { return {Up, Right, Down, Left}; }

    Ref<Label> Up;
    Ref<Label> Left;
    Ref<Label> Right;
    Ref<Label> Down;
    Ref<UiImage> characterPortrait;
    Ref<Object> centerHolder;
    Ref<CanvasGroup> EmoteCanvasGroup;
    Ref<Animator> animator;

    /// Beside each slot while categories are offered: the picture of the category there.
    std::array<Ref<UiImage>, 4> slotIcons;
    std::vector<EmoteMeanings> iconTitles;  ///< The categories that `iconImages` picture, in the same order.
    std::vector<Image> iconImages;

    struct ContextLists {
        std::vector<EmoteMeanings> titles;
        std::array<std::vector<EmoteMeanings>, 4> phrases;  ///< Of the category in each slot, up, right, down, left.
    };
    std::array<ContextLists, 3> contexts;  ///< By `EmoteContext`.
    ContextLists current;

    Ref<Camera> cameraToUse;
    emoteState state = emoteState::Nothing;
    float TargetVisibility = 0;
    bool TriggerNeedsReleasing = false;
    float KeyBoardVisibilityTimer = 0;  ///< Seconds.
    std::vector<EmoteMeanings> possibleContent;
    bool lockEmotePosition = false;
    int emoteLimitRemaining = MaxEmoteStock;
};

}  // namespace brambleton
