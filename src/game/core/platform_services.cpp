/*
 * Keeps a pointer to the platform's services without owning them. Register must precede Get, which
 * otherwise throws; registering again replaces the pointer.
 */
#include "game/core/platform_services.h"

#include <stdexcept>

namespace brambleton {
namespace {

IPlatformServices* registered = nullptr;

}  // namespace

IPlatformServices& IPlatformServices::Get() {
    if (!registered) throw std::logic_error("No platform has registered its services");
    return *registered;
}

void IPlatformServices::Register(IPlatformServices& services) {
    registered = &services;
}

}  // namespace brambleton
