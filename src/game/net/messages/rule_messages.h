#pragma once

#include <limits>
#include <string>
#include <vector>

#include "game/core/state/game_mode.h"
#include "game/core/types/handicap_action.h"
#include "game/core/types/tablet_rule.h"
#include "game/net/messages/game_message.h"

/// Changes to the rules of the next match.
namespace brambleton {

/// One rule has changed.
struct MsgGameRuleSet : MessageRow<50, "GameRuleSet", Route::HostOnly> {
    TabletRule NewRule{};
    int Value = 0;
    int Value2 = 0;
    bool Valueb = false;
    MESSAGE_FIELDS(NewRule, Value, Value2, Valueb);
};

/// `blockIndex` is the piece's index in the catalogue.
/// The highest frequency step of a piece; 0 is never dealt.
inline constexpr int MaxFrequencyStep = 9;

struct MsgSetBlockFrequency : MessageRow<52, "SetBlockFrequency", Route::HostOnly> {
    int blockIndex = 0;
    int frequency = 0;
    MESSAGE_FIELDS(Within(blockIndex, 0, std::numeric_limits<int>::max()), Within(frequency, 0, MaxFrequencyStep));
};

/// -1 gives every piece the step of its rarity.
struct MsgSetAllBlockFrequencies : MessageRow<53, "SetAllBlockFrequencies", Route::HostOnly> {
    int frequency = 0;
    MESSAGE_FIELDS(Within(frequency, -1, MaxFrequencyStep));
};

/// One frequency for each index of the catalogue.
struct MsgSendAllBlockFrequencies : MessageRow<54, "SendAllBlockFrequencies", Route::HostOnly> {
    std::vector<int> frequencies;
    void Serialize(NetWriter& writer) const override { MessageFields::Write(writer, frequencies); }
    void Deserialize(NetReader& reader) override { MessageFields::Read(reader, frequencies); }

    /// Each step lies in 0 to `MaxFrequencyStep`.
    void CheckFields(MessageCheck& check) const override;
};

struct MsgSwitchToMode : MessageRow<68, "SwitchToMode", Route::Anyone> {
    GameMode toMode{};
    MESSAGE_FIELDS(toMode);
    void CheckClaims(MessageCheck& check) const override;
};

struct MsgSetGameModeLock : MessageRow<80, "SetGameModeLock", Route::HostOnly> {
    bool Locked = false;
    MESSAGE_FIELDS(Locked);
};

struct MsgPlayerHandicapSet : MessageRow<81, "PlayerHandicapSet", Route::Anyone> {
    int Handicap = 0;
    int NetworkPlayerNumber = 0;
    HandicapAction Action{};
    MESSAGE_FIELDS(Handicap, OwnPlayer(NetworkPlayerNumber), Action);
};

/// A premade ruleset travels as its index, any other as XML with the index -1.
struct MsgApplyRuleset : MessageRow<100, "ApplyRuleset", Route::HostOnly> {
    std::string rulesetXML;
    int premadeIdx = 0;
    bool applyRules = false;
    bool applyPoints = false;
    bool applyBlocks = false;
    bool applyMods = false;
    bool temporary = false;
    MESSAGE_FIELDS(rulesetXML, premadeIdx, applyRules, applyPoints, applyBlocks, applyMods, temporary);
};

struct MsgRulesetDirty : MessageRow<101, "RulesetDirty", Route::HostOnly> {
    bool dirty = true;
    MESSAGE_FIELDS(dirty);
};

}  // namespace brambleton
