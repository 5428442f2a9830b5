#pragma once

#include <string>
#include <vector>

#include "engine/net/net_message.h"
#include "game/core/game_mode.h"
#include "game/lobby/handicap_action.h"
#include "game/net/messages/net_msg_types.h"
#include "game/tablet/tablet_rule.h"

/// Changes to the rules of the next match.
namespace brambleton {

/// One rule has changed.
struct MsgGameRuleSet : NetMessageWithId<NetMsgTypes::GameRuleSet> {
    TabletRule NewRule{};
    int Value = 0;
    int Value2 = 0;
    bool Valueb = false;
    WIRE_FIELDS(NewRule, Value, Value2, Valueb);
};

/// `blockIndex` is the piece's index in the catalogue.
struct MsgSetBlockFrequency : NetMessageWithId<NetMsgTypes::SetBlockFrequency> {
    int blockIndex = 0;
    int frequency = 0;
    WIRE_FIELDS(blockIndex, frequency);
};

struct MsgSetAllBlockFrequencies : NetMessageWithId<NetMsgTypes::SetAllBlockFrequencies> {
    int frequency = 0;
    WIRE_FIELDS(frequency);
};

/// One frequency for each index of the catalogue.
struct MsgSendAllBlockFrequencies : NetMessageWithId<NetMsgTypes::SendAllBlockFrequencies> {
    std::vector<int> frequencies;
    WIRE_FIELDS(frequencies);
};

struct MsgSwitchToMode : NetMessageWithId<NetMsgTypes::SwitchToMode> {
    GameMode toMode{};
    WIRE_FIELDS(toMode);
};

struct MsgSetGameModeLock : NetMessageWithId<NetMsgTypes::SetGameModeLock> {
    bool Locked = false;
    WIRE_FIELDS(Locked);
};

struct MsgPlayerHandicapSet : NetMessageWithId<NetMsgTypes::PlayerHandicapSet> {
    int Handicap = 0;
    int NetworkPlayerNumber = 0;
    HandicapAction Action{};
    WIRE_FIELDS(Handicap, NetworkPlayerNumber, Action);
};

/// A premade ruleset travels as its index, any other as XML with the index -1.
struct MsgApplyRuleset : NetMessageWithId<NetMsgTypes::ApplyRuleset> {
    std::string rulesetXML;
    int premadeIdx = 0;
    bool applyRules = false;
    bool applyPoints = false;
    bool applyBlocks = false;
    bool applyMods = false;
    bool temporary = false;
    WIRE_FIELDS(rulesetXML, premadeIdx, applyRules, applyPoints, applyBlocks, applyMods, temporary);
};

struct MsgRulesetDirty : NetMessageWithId<NetMsgTypes::RulesetDirty> {
    bool dirty = true;
    WIRE_FIELDS(dirty);
};

}  // namespace brambleton
