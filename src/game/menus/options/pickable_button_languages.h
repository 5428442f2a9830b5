#pragma once

#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// Chooses a language. It shows only if the game has text in it.
class PickableButtonLanguages : public PickableButton {
public:
    enum class ButtonLanguages { en, it, de, zhCN, frFR, ja, es, ru, ptBR, ptPT, zhTW, ko, pl, tr, sv, fi, th, vi };

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    /// A language's name in itself, as its button shows it; empty for one that the game does not know.
    static std::string_view OwnName(std::string_view language);

private:
    void OnStart() override;
    std::string_view Language() const;

    ButtonLanguages job = ButtonLanguages::en;
};

}  // namespace brambleton
