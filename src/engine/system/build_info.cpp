/*
 * Returns the version and the two folders fixed when the program was compiled.
 */
#include "engine/system/build_info.h"

namespace brambleton::BuildInfo {

std::string_view Version() {
    return BUILD_VERSION;
}
std::filesystem::path SourceFolder() {
    return SOURCE_DIR;
}
std::filesystem::path BuildFolder() {
    return BUILD_DIR;
}

}  // namespace brambleton::BuildInfo
