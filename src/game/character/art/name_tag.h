#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Canvas;
class CanvasGroup;
class Character;
class Label;
class LobbyPlayer;
class SessionPlayer;
class Sprite;

/// The name shown over a character or a cursor, in its player's colour. Its owner sets `currentAlpha` and
/// `maxOpacity` every frame.
class NameTag : public Component {
public:
    void Describe(Fields& fields) override;

    void setNameBoxText(const std::string& newName, Character* character);
    /// In the colour of `game`, else of `lobby`, else as it was; a cursor names its own players.
    void setNameBoxText(const std::string& newName, const LobbyPlayer* lobby, const SessionPlayer* game);
    void UpdateIcons(const LobbyPlayer& lp);
    /// Also for the online players' rows, with their own icons.
    static void UpdateIcons(const LobbyPlayer* lp, Object* BRTNetIcon, Object* PSNVerifiedIcon, bool usePlayerColor);
    /// Draws the tag just above `spriteRenderer`.
    void MatchLayerOrder(const Sprite& spriteRenderer);

    std::string Currentname() const { return currentName; }
    /// The name as it is drawn, or none while it is faded out.
    const Label* ShownName() const;

    float currentAlpha = 1;
    float maxOpacity = 1;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    Ref<Label> nameBox;
    Ref<brambleton::CanvasGroup> nameCanvasGroup;
    Ref<Canvas> canvas;
    Ref<Object> BRTNetIcon;
    Ref<Object> PSNVerifiedIcon;
    std::string currentName;
    float lastAlpha = -1;
};

}  // namespace brambleton
