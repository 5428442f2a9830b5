/*
 * Lists the pieces by asking for each index in turn, so a gap keeps its place and later positions
 * still match their indices.
 */
#include "game/core/rules/rule_catalogue.h"

namespace brambleton {

std::vector<Ref<Placeable>> IRuleCatalogue::Pieces() const {
    std::vector<Ref<Placeable>> pieces;
    for (int index = 0; index < Length(); ++index) pieces.push_back(PieceAt(index));
    return pieces;
}

}  // namespace brambleton
