/*
 * Pairs numeric error codes with short text names. The table is constant data, built at compile
 * time and private to this source file. Its names are views of string literals, which last for the
 * whole run, so nothing has to own or free them.
 */
#include "game/platform/other_platforms/xbox_errors.h"

#include <utility>

namespace brambleton {
namespace {

// Rows ascend by code and no code occurs twice. The key is unsigned because failure codes have the
// top bit set: 0x80004005 is 2147500037 here, but would be negative in a signed 32-bit integer.
// The HTTP rows carry the status in their low 16 bits, so 0x80190193 ends in 0x193, which is 403.
constexpr std::pair<uint32_t, std::string_view> errors[] = {
    {0, "SUCCESS"},
    {1, "GENERIC_ERROR"},
    {0x80004005, "E_FAIL"},
    {0x80070057, "E_INVALIDARG"},
    {0x80070490, "E_PROP_ID_UNSUPPORTED"},
    {0x80072EE2, "ERROR_INTERNET_TIMEOUT"},
    {0x800C0005, "INET_E_RESOURCE_NOT_FOUND"},
    {0x80190190, "HTTP_E_STATUS_BAD_REQUEST"},
    {0x80190193, "HTTP_E_STATUS_FORBIDDEN"},
    {0x8019019C, "HTTP_E_STATUS_PRECOND_FAILED"},
    {0x80830001, "InvalidContainerName"},
    {0x80830002, "NoAccess"},
    {0x80830003, "OutOfLocalStorage"},
    {0x80830004, "UserCanceled"},
    {0x80830005, "UpdateTooBig"},
    {0x80830006, "QuotaExceeded"},
    {0x80830007, "ProvidedBufferTooSmall"},
    {0x80830008, "BlobNotFound"},
    {0x80830009, "NoXboxLiveInfo"},
    {0x8083000A, "ContainerNotInSync"},
    {0x8083000B, "ContainerSyncFailed"},
    {0x83750007, "WEB_E_INVALID_JSON_STRING"},
    {0x87CC0001, "PARTY_InternalError"},
    {0x87CC0002, "PARTY_BadToken"},
    {0x87CC0003, "PARTY_InvalidSecureDeviceAddress"},
    {0x87CC0004, "PARTY_EmptyParty"},
    {0x87CC0005, "PARTY_PartyActionRestricted"},
    {0x87CC0006, "PARTY_PartyAlreadyInTitle"},
    {0x87CC0007, "PARTY_QualityOfServiceFailed"},
    {0x87CC0008, "PARTY_PartyJoinFailure"},
    {0x87DD001E, "AM_E_XSTS_TIMEOUT"},
};

}  // namespace

}  // namespace brambleton
