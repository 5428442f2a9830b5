/*
 * Makes the background type a field that a template can set.
 */
#include "game/stage/background/custom_background.h"

namespace brambleton {

REGISTER_COMPONENT(CustomBackground);

void CustomBackground::Describe(Fields& fields) {
    fields.Optional("background", background);
}

}  // namespace brambleton
