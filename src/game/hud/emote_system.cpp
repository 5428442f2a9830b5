/*
 * Runs the emote wheel of one player: four slots that first offer categories, then the phrases of
 * the chosen one, and finally send a phrase through the chat. Input moves a state from hidden to
 * category to message to sent, and each frame fades the wheel towards a target opacity and places
 * it beside the player's cursor or animal, or at a fixed spot with a portrait. Game events choose
 * which set of categories and phrases is offered. A stock that is refilled over time limits how
 * many emotes go out.
 */
#include "game/hud/emote_system.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/cursor.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/hud/chat_display.h"
#include "game/input/controller.h"
#include "game/input/touch/touch_manager.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

// A trigger pulled no further than this counts as released.
constexpr float TriggerDeadZone = 0.1f;
// Below this the fade-out counts as finished and the wheel's state is reset.
constexpr float HiddenOpacity = 0.01f;
constexpr float LimitNoticeSeconds = 1.5f;
constexpr float SecondsPerMinute = 60;

/// The texts of the phrases and categories, by `EmoteMeanings`; empty for typed text and the expletive.
constexpr std::pair<EmoteMeanings, const char*> EmoteTerms[] = {
    {EmoteMeanings::TITLE_Information, "Emote/Title/Information"},
    {EmoteMeanings::TITLE_Reactions, "Emote/Title/Reactions"},
    {EmoteMeanings::TITLE_Apology, "Emote/Title/Apologies"},
    {EmoteMeanings::TITLE_Compliment, "Emote/Title/Compliments"},
    {EmoteMeanings::TITLE_Design, "Emote/Title/Design"},
    {EmoteMeanings::TITLE_Greetings, "Emote/Title/Greetings"},
    {EmoteMeanings::EMOTE_Amazing, "Emote/Amazing"},
    {EmoteMeanings::EMOTE_BeRightBack, "Emote/BeRightBack"},
    {EmoteMeanings::EMOTE_Bomb, "Emote/Bomb"},
    {EmoteMeanings::EMOTE_GlueHere, "Emote/GlueHere"},
    {EmoteMeanings::EMOTE_Goodbye, "Emote/Goodbye"},
    {EmoteMeanings::EMOTE_GoodGame, "Emote/Goodgame"},
    {EmoteMeanings::EMOTE_GoodIdea, "Emote/GoodIdea"},
    {EmoteMeanings::EMOTE_GreatRun, "Emote/GreatRun"},
    {EmoteMeanings::EMOTE_Hahaha, "Emote/Hahaha"},
    {EmoteMeanings::EMOTE_Hello, "Emote/Hello"},
    {EmoteMeanings::EMOTE_Higher, "Emote/Higher"},
    {EmoteMeanings::EMOTE_HurryUp, "Emote/HurryUp"},
    {EmoteMeanings::EMOTE_Impossible, "Emote/Impossible"},
    {EmoteMeanings::EMOTE_Lower, "Emote/Lower"},
    {EmoteMeanings::EMOTE_No, "Emote/No"},
    {EmoteMeanings::EMOTE_Nooo, "Emote/Noooo"},
    {EmoteMeanings::EMOTE_NoProblem, "Emote/NoProblem"},
    {EmoteMeanings::EMOTE_NotThatOne, "Emote/NotThatone"},
    {EmoteMeanings::EMOTE_Okay, "Emote/Okay"},
    {EmoteMeanings::EMOTE_OMG, "Emote/OMG"},
    {EmoteMeanings::EMOTE_Ouch, "Emote/Ouch"},
    {EmoteMeanings::EMOTE_OverHere, "Emote/OverHere"},
    {EmoteMeanings::EMOTE_Rematch, "Emote/Rematch"},
    {EmoteMeanings::EMOTE_SoClose, "Emote/SoClose"},
    {EmoteMeanings::EMOTE_Sorry, "Emote/Sorry"},
    {EmoteMeanings::EMOTE_Thanks, "Emote/Thanks"},
    {EmoteMeanings::EMOTE_Thinking, "Emote/Thinking"},
    {EmoteMeanings::EMOTE_TooEasy, "Emote/TooEasy"},
    {EmoteMeanings::EMOTE_UhOh, "Emote/UhOh"},
    {EmoteMeanings::EMOTE_WaitingForAFriend, "Emote/WaitingForAFriend"},
    {EmoteMeanings::EMOTE_WellDone, "Emote/WellDone"},
    {EmoteMeanings::EMOTE_WellPlayed, "Emote/WellPlayed"},
    {EmoteMeanings::EMOTE_Whoops, "Emote/Whoops"},
    {EmoteMeanings::EMOTE_Wow, "Emote/Wow"},
    {EmoteMeanings::EMOTE_Yeah, "Emote/Yeah"},
    {EmoteMeanings::EMOTE_Yes, "Emote/Yes"},
    {EmoteMeanings::EMOTE_NotThere, "Emote/NotThere"},
    {EmoteMeanings::EMOTE_MoreTraps, "Emote/MoreTraps"},
    {EmoteMeanings::EMOTE_NiceOutfit, "Emote/NiceOutfit"},
};

/// Each as likely as it stands here, so that "&" comes three times as often as "$".
constexpr const char* ExplitiveSymbols[] = {"&", "&", "&", "@", "@", "%", "%", "#", "#", "*", "*", "$", "©"};

// Returned as ordinary text when an emote has no phrase, so callers get a string to show in either
// case.
const std::string EmoteFailed = "error: emote failed";

/// The slot of one of the four keys of the second direction set, or none.
std::optional<EmoteSystem::emoteDirections> DirectionOf(InputKey key) {
    // Other keys give no slot. ReceiveEvent drops them before it calls SendEmote or PickCategory,
    // which read the result without checking it.
    switch (key) {
        case InputKey::OrthoUp2: return EmoteSystem::emoteDirections::UP;
        case InputKey::OrthoRight2: return EmoteSystem::emoteDirections::RIGHT;
        case InputKey::OrthoDown2: return EmoteSystem::emoteDirections::DOWN;
        case InputKey::OrthoLeft2: return EmoteSystem::emoteDirections::LEFT;
        default: return std::nullopt;
    }
}

bool InOnlineGame() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && session->IsInOnlineGame();
}

}  // namespace

REGISTER_COMPONENT(EmoteSystem);

void EmoteSystem::Describe(Fields& fields) {
    fields.Required("Up", Up);
    fields.Required("Left", Left);
    fields.Required("Right", Right);
    fields.Required("Down", Down);
    fields.Required("characterPortrait", characterPortrait);
    fields.Required("centerHolder", centerHolder);
    fields.Required("EmoteCanvasGroup", EmoteCanvasGroup);
    fields.Required("animator", animator);
    fields.Optional("isMobile", isMobile);
    fields.Optional("slotIcons", slotIcons);
    fields.Optional("iconTitles", iconTitles);
    fields.Optional("iconImages", iconImages);
    // The lists are matched by position: the first title belongs to the up slot and its phrases
    // are in phrases[0], followed by right, down and left. PickCategory and the label code use the
    // same order, so a change here must be made there as well.
    const auto describeContext = [&fields](ContextLists& lists, const char* titles, const char* up, const char* right,
                                           const char* down, const char* left) {
        fields.Required(titles, lists.titles);
        fields.Required(up, lists.phrases[0]);
        fields.Required(right, lists.phrases[1]);
        fields.Required(down, lists.phrases[2]);
        fields.Required(left, lists.phrases[3]);
    };
    describeContext(contexts[static_cast<size_t>(EmoteContext::CONTEXT_RUN)], "contentTitleEnumRun",
                    "UpContentEnumsRun", "RightContentEnumsRun", "DownContentEnumsRun", "LeftContentEnumsRun");
    describeContext(contexts[static_cast<size_t>(EmoteContext::CONTEXT_BUILD)], "contentTitleEnumBuild",
                    "UpContentEnumsBuild", "RightContentEnumsBuild", "DownContentEnumsBuild", "LeftContentEnumsBuild");
    describeContext(contexts[static_cast<size_t>(EmoteContext::CONTEXT_LOBBY)], "contentTitleEnumLobby",
                    "UpContentEnumsLobby", "RightContentEnumsLobby", "DownContentEnumsLobby", "LeftContentEnumsLobby");
}

void EmoteSystem::OnCreate() {
    // The treehouse or the level gives the wheel its cameras when it sets up; a bare session room has none.
    if (const Ref<LobbyManager> session = LobbyManager::instance();
        session && (session->CurrentTreehouse() || session->CurrentMatch())) {
        if (const Ref<ZoomCamera> zoom = session->GetCurrentZoomCamera())
            SceneCamera = zoom->GetObject().Find<Camera>();
        UICamera = session->GetCurrentUICamera();
    }
    // The touch button is offered in online games only, like the input handling below, and is
    // taken away again when the wheel is destroyed.
    TouchManager::SetShowEmoteButton(InOnlineGame());
    GameEventManager::ChangeListener<StartPhaseEvent, GameStartEvent>(this, true);
    SetEmoteContext(EmoteContext::CONTEXT_LOBBY);
    HideEmoteUI();
    // The stock starts full, so the refill routine has nothing to add on its first pass.
    emoteLimitRemaining = MaxEmoteStock;
    StartRoutine(EmoteRefill());
}

void EmoteSystem::OnDestroy() {
    TouchManager::SetShowEmoteButton(false);
}

void EmoteSystem::SetEmoteContext(EmoteContext context) {
    const auto index = static_cast<size_t>(context);
    if (index >= contexts.size()) return;
    // A copy of the chosen set. Phrases already on the wheel are held separately in
    // possibleContent, so a phase change does not swap them while the player is choosing.
    current = contexts[index];
}

// The full reset, used at creation and once the fade-out is finished. Clearing the position lock
// matters most: while it is set, the wheel stays at its fixed spot and does not follow the player.
void EmoteSystem::HideEmoteUI() {
    EmoteCanvasGroup->alpha = 0;
    state = emoteState::Nothing;
    TargetVisibility = 0;
    KeyBoardVisibilityTimer = 0;
    lockEmotePosition = false;
}

void EmoteSystem::ShowPortraitOf(Animals animal) {
    characterPortrait->SetImage(CharacterSpriteManager::GetInstance().GetCharaterPortrait(animal));
}

float EmoteSystem::Opacity() const {
    return EmoteCanvasGroup->alpha;
}

bool EmoteSystem::PortraitShown() const {
    return characterPortrait->GetObject().IsActiveSelf();
}

Object& EmoteSystem::Centre() const {
    return *centerHolder;
}

// Adds one emote per interval up to the maximum. The setting is read again before each wait: 20 a
// minute means one every 3 seconds, while 0 means waking once a minute to look at the setting
// again, without adding anything.
Routine EmoteSystem::EmoteRefill() {
    while (true) {
        if (emoteLimitRemaining < MaxEmoteStock) ++emoteLimitRemaining;
        // With no emotes a minute the stock never grows again.
        int perMinute = 0;
        do {
            perMinute = GameSettings::GetInstance().MaxEmotesPerMinute;
            co_await Seconds(perMinute > 0 ? SecondsPerMinute / static_cast<float>(perMinute) : SecondsPerMinute);
        } while (perMinute <= 0);
    }
}

// Sudden death offers the same phrases as a normal run. Phases not named here leave the current
// set in place.
void EmoteSystem::handleEvent(const GameEvent& event) {
    if (event.Is<GameStartEvent>()) SetEmoteContext(EmoteContext::CONTEXT_BUILD);
    if (const auto* phase = event.As<StartPhaseEvent>()) {
        if (phase->Phase == GamePhase::PLAY || phase->Phase == GamePhase::SUDDENDEATH) {
            SetEmoteContext(EmoteContext::CONTEXT_RUN);
        } else if (phase->Phase == GamePhase::PLACE) {
            SetEmoteContext(EmoteContext::CONTEXT_BUILD);
        }
    }
}

// The texts

std::string EmoteSystem::EmoteConverter(EmoteMeanings emote) {
    // Handled before the table, which has no entry for it. The symbols are drawn afresh on each
    // call, so two calls rarely give the same text.
    if (emote == EmoteMeanings::EMOTE_Explitive) return GetExplitive(4, 6);
    if (emote == EmoteMeanings::CHAT_Text) {
        Log::Info("no emote Selected, was a text message");
        return EmoteFailed;
    }
    for (const auto& [meaning, term] : EmoteTerms) {
        if (meaning == emote) return Localization::Translate(term);
    }
    return EmoteFailed;
}

std::vector<std::string> EmoteSystem::EmoteArrayConvert(const std::vector<EmoteMeanings>& emotes) {
    std::vector<std::string> texts;
    // Failed conversions are kept as text too, so that each text stays at the index of its emote
    // and therefore in the right slot.
    for (EmoteMeanings emote : emotes) texts.push_back(EmoteConverter(emote));
    return texts;
}

std::string EmoteSystem::GetExplitive(int minLength, int maxLength) {
    const int length = Random().Range(minLength, maxLength);
    std::string symbols;
    // No symbol has been drawn yet, so the first one may be any of them.
    int previous = -1;
    for (int count = 0; count < length; ++count) {
        int drawn = 0;
        // Draws again until the symbol differs from the one before. The texts are compared, not
        // the indices, because a symbol stands in the list several times: after index 0, index 2
        // is refused as well, since both are "&".
        do {
            drawn = Random().Range(0, static_cast<int>(std::size(ExplitiveSymbols)));
        } while (previous >= 0 && std::string_view(ExplitiveSymbols[drawn]) == ExplitiveSymbols[previous]);
        symbols += ExplitiveSymbols[drawn];
        previous = drawn;
    }
    return symbols + "!";
}

// Numbers are shown to keyboard players only. Writing and reading the slots both ask here, so that
// the prefix that one adds is the prefix that the other removes.
bool EmoteSystem::NumbersSlots() const {
    if (isMobile || !LobbyPlayer || !LobbyPlayer->LocalPlayer) return false;
    const Ref<Controller> controller = LobbyPlayer->LocalPlayer->UseController();
    return controller && controller->IsKeyboard();
}

void EmoteSystem::insertString(const std::vector<std::string>& texts) {
    const bool numbered = NumbersSlots();
    const std::array<Ref<Label>, 4> slots = Slots();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        // A slot without a text is blanked, so nothing remains from the previous list; for a
        // keyboard player its number still shows.
        const std::string text = slot < texts.size() ? texts[slot] : "";
        slots[slot]->SetText(numbered ? std::to_string(slot + 1) + "." + text : text);
    }
}

std::string EmoteSystem::getDirectionString(emoteDirections direction) const {
    const auto slot = static_cast<size_t>(direction);
    if (slot >= 4) return "";
    const std::string& text = Slots()[slot]->Text();
    // Cuts off the two characters that insertString put in front: "1.Hello" becomes "Hello". The
    // minimum keeps substr within a shorter text, where a start past the end would throw.
    return NumbersSlots() ? text.substr(std::min<size_t>(2, text.size())) : text;
}

// Pictures are found through two lists matched by position: the index of the title in iconTitles
// is the index of its picture in iconImages. A title that is not listed, or whose index lies past
// the pictures, has its icon switched off. Passing false switches them all off, as the phrases
// have no pictures.
void EmoteSystem::ShowTitleIcons(bool show) {
    for (size_t slot = 0; slot < slotIcons.size(); ++slot) {
        if (!slotIcons[slot]) continue;
        const EmoteMeanings title = slot < current.titles.size() ? current.titles[slot] : EmoteMeanings::CHAT_Text;
        const auto found = std::find(iconTitles.begin(), iconTitles.end(), title);
        const bool pictured =
            show && found != iconTitles.end() && static_cast<size_t>(found - iconTitles.begin()) < iconImages.size();
        slotIcons[slot]->GetObject().SetActive(pictured);
        if (pictured) slotIcons[slot]->SetImage(iconImages[found - iconTitles.begin()]);
    }
}

// Input

bool EmoteSystem::PadMode(const InputEvent& event) const {
    // An event without a sender is treated as coming from a keyboard, unless this is the mobile
    // wheel.
    return (event.Sender && !event.Sender->IsKeyboard()) || isMobile;
}

// Starts over at the categories from whatever state the wheel was in, with the titles of the
// context that is current now.
void EmoteSystem::OpenWheel() {
    state = emoteState::SelectingCategory;
    animator->SetTrigger("Reset");
    insertString(EmoteArrayConvert(current.titles));
    ShowTitleIcons(true);
}

void EmoteSystem::ReceiveEvent(InputEvent& event) {
    if (!InOnlineGame()) return;
    const bool padMode = PadMode(event);
    if (event.Key == InputKey::LeftTrigger) return OnTrigger(event, padMode);
    const std::optional<emoteDirections> direction = DirectionOf(event.Key);
    if (!direction) return;
    // On a keyboard the direction keys open the wheel by themselves. The state set here is read
    // again below, so the press that opens the hidden wheel also picks a category, and a second
    // press sends a phrase.
    if (!padMode && (event.Changed || event.Valueb)) {
        if (state == emoteState::SelectingMessage) {
            TargetVisibility = 1;
            KeyBoardVisibilityTimer = GameSettings::GetInstance().emoteUIDisplayTime;
        } else if (state == emoteState::Nothing) {
            state = emoteState::SelectingCategory;
            TargetVisibility = 1;
            KeyBoardVisibilityTimer = GameSettings::GetInstance().emoteUIDisplayTime;
        }
    }
    // Holding or releasing a key gets past the display code above, but only a press picks or
    // sends. Once an emote is sent, direction keys do nothing until the state changes.
    if (!event.IsPress()) return;
    if (state == emoteState::SelectingMessage) {
        SendEmote(event.Key, padMode);
    } else if (state == emoteState::SelectingCategory) {
        PickCategory(event.Key);
    }
}

void EmoteSystem::OnTrigger(const InputEvent& event, bool padMode) {
    if (padMode) {
        // On a pad the wheel is open for as long as the trigger is held. Letting go closes it and
        // also permits it to be opened again after an emote.
        if (event.Valuef <= TriggerDeadZone) {
            TriggerNeedsReleasing = false;
            state = emoteState::Nothing;
        } else if (TriggerNeedsReleasing) {
            // After an emote the trigger has to come up before the wheel reopens, or holding it
            // would bring the wheel straight back. On mobile the touch button is released from
            // here.
            if (isMobile) TouchManager::ReleaseEmoteButton();
        } else {
            // The wheel is opened from the hidden state only, so that further trigger movement
            // does not throw away a chosen category. The pull is the opacity: half a pull aims for
            // a half visible wheel.
            if (state == emoteState::Nothing) OpenWheel();
            TargetVisibility = event.Valuef;
        }
    } else if (event.IsPress()) {
        // A keyboard has no trigger to hold, so each press opens the wheel afresh at full opacity
        // and a timer closes it.
        OpenWheel();
        TargetVisibility = 1;
        KeyBoardVisibilityTimer = GameSettings::GetInstance().emoteUIDisplayTime;
    }
}

void EmoteSystem::SendEmote(InputKey key, bool padMode) {
    // With the stock empty the player gets a notice and the state stays as it is, so the same
    // phrase can be tried again once the refill has added one.
    if (emoteLimitRemaining < 1) {
        ShowUserMessage({.Text = Localization::Translate("Network/EmoteLimitReached"),
                         .Duration = LimitNoticeSeconds,
                         .Priority = UserMsgPriority::lo});
        return;
    }
    --emoteLimitRemaining;
    const emoteDirections direction = *DirectionOf(key);
    const auto slot = static_cast<size_t>(direction);
    animator->SetInt("Direction", static_cast<int>(slot));
    animator->SetTrigger("Confirm");
    const EmoteMeanings emote = slot < possibleContent.size() ? possibleContent[slot] : EmoteMeanings::CHAT_Text;
    // The symbols that go out are the ones that the slot shows.
    const std::string text =
        emote == EmoteMeanings::EMOTE_Explitive ? getDirectionString(direction) : EmoteConverter(emote);
    if (GameState::ChatSystem && LobbyPlayer)
        GameState::ChatSystem->NewChatMessage(text, emote, LobbyPlayer->networkNumber);
    state = emoteState::EmoteSent;
    // A keyboard has no held trigger to wait for.
    if (padMode) TriggerNeedsReleasing = true;
}

void EmoteSystem::PickCategory(InputKey key) {
    const auto slot = static_cast<size_t>(*DirectionOf(key));
    state = emoteState::SelectingMessage;
    // Stored before the labels are written, because SendEmote later looks up the emote by slot in
    // this list and it must match what the labels show.
    possibleContent = current.phrases[slot];
    insertString(EmoteArrayConvert(possibleContent));
    ShowTitleIcons(false);
    animator->SetInt("Direction", static_cast<int>(slot));
    animator->SetTrigger("Select");
}

// Each frame

void EmoteSystem::OnUpdate() {
    // The wheel goes when its lobby player goes. The return is needed because the placing code
    // below uses that player.
    if (!LobbyPlayer) {
        GetObject().Destroy();
        return;
    }
    const float delta = Time::UnscaledDelta();
    // Moves the opacity by at most one step and lands exactly on the target when it is within
    // reach, so it does not swing around it. With a step of 0.4, a wheel fading in goes 0, 0.4,
    // 0.8, 1.
    const float step = GameSettings::GetInstance().emoteUIFadeSpeed * delta;
    const float alpha = EmoteCanvasGroup->alpha;
    EmoteCanvasGroup->alpha = std::abs(TargetVisibility - alpha) <= step
                                  ? TargetVisibility
                                  : alpha + (TargetVisibility > alpha ? step : -step);

    // The fade above still runs in these cases, but the wheel is neither moved nor timed out.
    if (TriggerNeedsReleasing || state == emoteState::EmoteSent) return;
    if (state == emoteState::Nothing) {
        TargetVisibility = 0;
        // The reset waits until the wheel can hardly be seen. Resetting earlier would cut off the
        // fade, as it sets the opacity to 0 at once.
        if (EmoteCanvasGroup->alpha < HiddenOpacity) HideEmoteUI();
        return;
    }
    PlaceWheel();
    // Counts only while positive. Pad input does not start this timer, as there the trigger
    // decides how long the wheel stays.
    if (KeyBoardVisibilityTimer > 0) {
        KeyBoardVisibilityTimer -= delta;
        if (KeyBoardVisibilityTimer <= 0) {
            state = emoteState::Nothing;
            TargetVisibility = 0;
        }
    }
}

// Picks what the wheel follows during a match: the pick cursor first, then the placement cursor
// except in a challenge, then the living, moving animal. When none qualifies the position is
// locked, and since each choice requires an unlocked position, the wheel does not jump back to the
// player before the next reset. False means that there is no player with a character here, so the
// lobby player is tried instead.
bool EmoteSystem::FollowGamePlayer(Object*& followed) {
    if (!GamePlayer || !GamePlayer->CharacterInstance) return false;
    const Ref<PartyPickCursor>& pick = GamePlayer->PartyPickCursor;
    const Ref<Cursor>& placement = GamePlayer->CursorInstance;
    const Character& character = *GamePlayer->CharacterInstance;
    if (pick && !pick->Frozen() && pick->Enabled() && !lockEmotePosition) {
        followed = &pick->GetObject();
        // The pick cursor is seen through the UI camera, so its screen position has to be worked
        // out with that one.
        if (UICamera) cameraToUse = UICamera;
    } else if (GameSettings::GetInstance().GameMode() != GameMode::CHALLENGE && placement && !placement->Frozen() &&
               placement->Enabled() && !lockEmotePosition) {
        followed = &placement->GetObject();
    } else if (character.Enabled() && !character.Dying() && !character.Dead() && !character.Frozen() &&
               !character.Success() && !lockEmotePosition) {
        followed = &character.GetObject();
    } else {
        lockEmotePosition = true;
    }
    return true;
}

// The same choice outside a match: the animal first, unless it is in a menu, then the cursor. The
// lock is not tested here, but PlaceWheel ignores the followed object while it is set.
bool EmoteSystem::FollowLobbyPlayer(Object*& followed) {
    const Ref<Character> character = LobbyPlayer->CharacterInstance();
    const Ref<Cursor> cursor = LobbyPlayer->CursorInstance();
    if (character && character->Enabled() && !character->InMenu) {
        followed = &character->GetObject();
    } else if (cursor && cursor->Enabled()) {
        followed = &cursor->GetObject();
    } else {
        lockEmotePosition = true;
    }
    return true;
}

void EmoteSystem::PlaceWheel() {
    if (!SceneCamera) {
        Log::Warning("Scene EmoteSystem Camera is Null");
        if (!UICamera) {
            Log::Warning("UI EmoteSystem Camera is Null, no camera's available. Emote System hidden");
            return;
        }
    }
    // Set anew each frame, because FollowGamePlayer may have replaced it with the UI camera for
    // the pick cursor.
    cameraToUse = SceneCamera;
    Object* followed = nullptr;
    if (!FollowGamePlayer(followed)) FollowLobbyPlayer(followed);
    if (!cameraToUse) return;

    Vec2 screenPoint;
    if (!lockEmotePosition && followed) {
        // Beside its own cursor or animal the wheel needs no portrait; at the fixed spot the
        // portrait tells whose it is.
        characterPortrait->GetObject().SetActive(false);
        screenPoint = Vec2(cameraToUse->WorldToScreen(followed->Position()));
    } else {
        characterPortrait->GetObject().SetActive(true);
        const int width = Screen::Width();
        const int height = Screen::Height();
        const int number = GamePlayer ? GamePlayer->networkNumber : LobbyPlayer ? LobbyPlayer->networkNumber : 1;
        // Spreads players 1 to 4 evenly between one fifth and four fifths of the width, a quarter
        // of the height up the screen coordinates. On a 1920 by 1080 screen they stand at x 384,
        // 768, 1152 and 1536, with y 270. Numbers outside 1 to 4 are clamped to the nearest end.
        const float share = std::clamp(static_cast<float>(number - 1) / 3, 0.0f, 1.0f);
        screenPoint = {static_cast<float>(width / 5) + share * static_cast<float>(4 * width / 5 - width / 5),
                       static_cast<float>(height / 4)};
    }
    const Canvas* canvas = GetObject().Find<Canvas>().Get();
    const Camera* viewer = canvas ? canvas->ViewingCamera() : nullptr;
    if (!viewer) return;
    // The point goes through two cameras: the one that sees the followed object gave the pixel,
    // and the canvas's own camera turns that pixel into a place at the canvas's distance.
    centerHolder->SetPosition(viewer->ScreenToWorld(Vec3(screenPoint, canvas->distance)));
    // Has to follow the placing, since it measures the slots where they stand now.
    KeepOnScreen(*viewer, canvas->distance);
}

// The wheel is wider than the margin that the place of player 1 or 4 leaves, and an animal may stand at the edge:
// the slots are pushed back onto the screen rather than cut off.
void EmoteSystem::KeepOnScreen(const Camera& viewer, float depth) {
    std::optional<Rect> bounds;
    for (const Ref<Label>& slot : Slots()) {
        const Ref<Object> bubble = slot ? slot->GetObject().Parent() : nullptr;
        if (!bubble) continue;
        const Rect rect = UiRect::Of(*bubble).WorldRect();
        // Grows one rectangle around the bubbles that hold the labels; the first bubble starts it.
        // Without any bubble there is nothing to keep on screen.
        bounds = bounds ? Rect{glm::min(bounds->min, rect.min), glm::max(bounds->max, rect.max)} : rect;
    }
    if (!bounds) return;
    const float plane = centerHolder->Position().z;
    const Vec2 low = Vec2(viewer.WorldToScreen(Vec3(bounds->min, plane)));
    const Vec2 high = Vec2(viewer.WorldToScreen(Vec3(bounds->max, plane)));
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Sorted again after projection, because the lower corner in the world need not have the lower
    // screen coordinates.
    const Vec2 least = glm::min(low, high);
    const Vec2 most = glm::max(low, high);
    Vec2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
        // A wheel larger than the screen on this axis cannot fit, so it is left where it is.
        // Otherwise at most one of the two edges below can stick out.
        if (most[axis] - least[axis] > screen[axis]) continue;
        // On a screen 1920 wide, a left edge at -50 gives a shift of 50, and a right edge at 2000
        // gives a shift of -80.
        if (least[axis] < 0) shift[axis] = -least[axis];
        if (most[axis] > screen[axis]) shift[axis] = screen[axis] - most[axis];
    }
    if (shift == Vec2(0)) return;
    // The shift is in pixels, so the centre is taken to the screen, moved there and brought back
    // at the canvas's distance.
    const Vec2 centre = Vec2(viewer.WorldToScreen(centerHolder->Position())) + shift;
    centerHolder->SetPosition(viewer.ScreenToWorld(Vec3(centre, depth)));
}

}  // namespace brambleton
