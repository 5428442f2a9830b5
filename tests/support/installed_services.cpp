/*
 * Finds two services when KeepThoseOfTheRun is called and installs those same ones again in
 * PutBack, which therefore has to come later; one that was not found stays null and is skipped.
 */
#include "support/installed_services.h"

#include "game/online/backend/session/backend_sign_in_details.h"
#include "game/online/matchmaking/main_user_record.h"

namespace brambleton::InstalledServices {
namespace {

BackendSignInDetails* signInDetails = nullptr;
MainUserRecord* mainUser = nullptr;

template <class Interface>
void Reinstall(Interface* kept) {
    if (kept) Interface::Install(*kept);
}

}  // namespace

void KeepThoseOfTheRun() {
    signInDetails = BackendSignInDetails::Find();
    mainUser = MainUserRecord::Find();
}

void PutBack() {
    Reinstall(signInDetails);
    Reinstall(mainUser);
}

}  // namespace brambleton::InstalledServices
