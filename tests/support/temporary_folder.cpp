/*
 * Creates a uniquely named folder and deletes it with its contents at the end.
 */
#include "support/temporary_folder.h"

#include <cstdlib>

namespace brambleton {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "brambleton-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    // Only now, as mkdtemp writes the final name over the pattern.
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace brambleton
