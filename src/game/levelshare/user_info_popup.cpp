/*
 * Registers the pop-up as a component; its behaviour is inline in the header, so the registration
 * is all that needs a source file.
 */
#include "game/levelshare/user_info_popup.h"

namespace brambleton {

REGISTER_COMPONENT(UserInfoPopup);

}  // namespace brambleton
