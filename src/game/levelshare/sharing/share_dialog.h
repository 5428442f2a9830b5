#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/core/types/level_types.h"

namespace brambleton {

class Label;
class ThumbnailDisplaySlot;
class UndergroundComputer;

/// The computer's dialog about one level: its code (or a way to get one for a level kept only on this device), and
/// for its maker, publishing it as a challenge or a versus level and taking it back.
class ShareDialog : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void ChangeListener(bool adding);

    void HideAllPanes();
    void OnClose() { HideAllPanes(); }
    /// A level without a code is a local save.
    void DisplayLevelData(const std::string& code, const std::string& levelName);
    void UpdateCodeInfoText(bool codeGenerated);
    /// `category` is the level type's name; anything else reads as a versus level.
    void ShowPublishArea(bool published, bool isOwner, bool isAnonymous, const std::string& category);

    void OnClickGenerateCode();
    void OnClickShareReddit();
    void OnClickShareTwitter();
    void OnClickPublish() { SetPublished(true); }
    void OnClickUnpublish() { SetPublished(false); }

    LevelTypes selectedLevelType = LevelTypes::Versus;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SetPublished(bool published);
    void Share(bool toReddit);
    void SetCodeText(const std::string& text);

    Ref<UndergroundComputer> undergroundComputer;
    Ref<Object> codeAreaContainer;
    Ref<Label> levelNameText;
    Ref<Label> codeText;
    Ref<ThumbnailDisplaySlot> thumbnailDisplaySlot;
    Ref<Label> codeInfoText;
    Ref<Label> generateCodeButtonText;
    Ref<Object> loadingDataText;
    Ref<Object> publishAreaContainer;
    Ref<Object> alreadyPublishedContainer;
    Ref<Object> publishMessageContainer;
    Ref<Label> publishMessageText;
    bool listening = false;
};

}  // namespace brambleton
