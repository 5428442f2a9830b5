#include "fuzz/fuzz_target.h"
#include "game/online/relay/service/service.h"

namespace brambleton::fuzz {
namespace {

/// The regions bucket's listing of its files, from which the game takes the names of the region files to fetch.
void FuzzOne(const uint8_t* data, size_t size) {
    try {
        BRTServices::Service::ParseAvailableRegionsFiles(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        // The game falls back to the regions host.
    }
}

RegisterTarget target{{
    .name = "region_listing",
    .run = FuzzOne,
    .seeds = {"tests/fuzz/corpus/region_listing"},
    .tokens = {"<Contents>", "</Contents>", "<Key>", "</Key>", "<ListBucketResult>", "<!--", "<!DOCTYPE x [", "&#0;"},
}};

}  // namespace
}  // namespace brambleton::fuzz
