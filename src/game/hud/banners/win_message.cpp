/*
 * Words the victory banner in the current language and arranges its lines. SetWinnerNameSprite
 * drives it: it writes the winner's name, picks one of two layouts by language, then asks
 * SecondLineTerm and FirstLineTerm for localization terms and writes their translations. Those two
 * functions depend on nothing but their arguments, so they can be called without a banner. Text
 * and shadow go through the same helpers, which keeps the two alike in wording and placement.
 */
#include "game/hud/banners/win_message.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"

namespace brambleton {
namespace {

constexpr Vec3 ShadowOffset{0.6f, -0.6f, 0};

constexpr std::string_view Line1 = "InGameText/victory message Line 1";
constexpr std::string_view Line1Alt = "InGameText/victory message Line 1 Alt Gender";
constexpr std::string_view Line1Neutral = "InGameText/victory message Line 1 Neutral Gender";
constexpr std::string_view Line2 = "InGameText/victory message Line 2";
constexpr std::string_view Line2Other = "InGameText/victory message Line 2 Other Gender";

bool In(Animals animal, std::initializer_list<Animals> animals) {
    return std::ranges::find(animals, animal) != animals.end();
}

// Either label may be null, as the shadows are optional fields. A text at (10, 20, 0) puts its
// shadow at (10.6, 19.4, 0).
void Place(Label* text, Label* shadow, Vec3 at) {
    if (text) text->GetObject().SetLocalPosition(at);
    if (shadow) shadow->GetObject().SetLocalPosition(at + ShadowOffset);
}

void SetBoth(Label* text, Label* shadow, const std::string& value) {
    if (text) text->SetText(value);
    if (shadow) shadow->SetText(value);
}

}  // namespace

REGISTER_COMPONENT(WinMessage);

void WinMessage::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Required("characterNameText", characterNameText);
    fields.Optional("characterNameTextShadow", characterNameTextShadow);
    fields.Required("secondLineText", secondLineText);
    fields.Optional("secondLineTextShadow", secondLineTextShadow);
    fields.Required("youreTheText", youreTheText);
    fields.Optional("youreTheTexShadow", youreTheTexShadow);
    fields.Optional("StandardPositionSecondLine", StandardPositionSecondLine);
    fields.Optional("OtherPositionSecondLine", OtherPositionSecondLine);
    fields.Optional("StandardPositionAnimal", StandardPositionAnimal);
    fields.Optional("OtherPositionAnimal", OtherPositionAnimal);
}

std::string WinMessage::SecondLineTerm(std::string_view language, Animals animal) {
    using enum Animals;
    // Codes are matched by their beginning, so "es" also takes in regional codes such as "es-MX".
    // A sheep in Spanish gets the other wording, while a fox gets it in Czech alone.
    const bool other = (language.starts_with("es") && In(animal, {SQUIRREL, SHEEP})) ||
                       (language.starts_with("cs") && animal == FOX) ||
                       (language.starts_with("pl") && In(animal, {SQUIRREL, SHEEP}));
    return std::string(other ? Line2Other : Line2);
}

std::string WinMessage::FirstLineTerm(std::string_view language, Animals animal, bool isWearingSkin) {
    using enum Animals;
    // The ordinary term stands unless a rule below replaces it, so a language or animal without a
    // rule needs no entry.
    std::string_view term = Line1;
    if (language.starts_with("de")) {
        if (In(animal, {RACCOON, ROBOT, MONKEY, PANDA, FOX})) term = Line1Alt;
        // A skin works in opposite directions for two animals: the platypus takes the alternative
        // wording with a skin on, the elephant takes it without one.
        if (animal == PLATYPUS) term = isWearingSkin ? Line1Alt : Line1;
        if (animal == SNAKE) term = Line1Neutral;
        if (animal == ELEPHANT) term = isWearingSkin ? Line1 : Line1Alt;
    }
    if (language.starts_with("it") && animal == FOX) term = Line1Alt;
    // This asks for the whole "pt-BR", so "pt-PT" keeps the ordinary first line, although both
    // share the layout chosen in SetWinnerNameSprite.
    if (language.starts_with("pt-BR") && In(animal, {VUZUREZ, SHEEP, SNAKE, FOX})) term = Line1Alt;
    return std::string(term);
}

void WinMessage::SetWordPositions(Vec3 secondLinePosition, Vec3 namePosition) {
    Place(secondLineText, secondLineTextShadow, secondLinePosition);
    Place(characterNameText, characterNameTextShadow, namePosition);
}

void WinMessage::SetWinnerNameSprite(const std::string& characterName, Animals animal, bool isWearingSkin) {
    SetBoth(characterNameText, characterNameTextShadow, characterName);
    const std::string& language = Localization::CurrentLanguageCode();
    const bool otherOrder = language.starts_with("es") || language.starts_with("fr") || language.starts_with("pt") ||
                            language.starts_with("it");
    if (otherOrder) {
        SetWordPositions(OtherPositionSecondLine, OtherPositionAnimal);
    } else {
        SetWordPositions(StandardPositionSecondLine, StandardPositionAnimal);
    }
    SetBoth(secondLineText, secondLineTextShadow, Localization::Translate(SecondLineTerm(language, animal)));
    SetBoth(youreTheText, youreTheTexShadow, Localization::Translate(FirstLineTerm(language, animal, isWearingSkin)));
}

}  // namespace brambleton
