/*
 * Signs the player in from two random hex words, read from a file in the data folder or made and
 * written there when it is missing or damaged. SignIn answers before it returns, with
 * InternalError if a FileError came up. Adopt alone sets the members, so a new identity passes the
 * same test as a stored one.
 */
#include "game/platform/store/local_sign_in.h"

#include <pwd.h>
#include <unistd.h>

#include "engine/system/codecs/crypto.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

constexpr size_t IdBytes = 16;
constexpr size_t SecretBytes = 32;

bool IsHex(std::string_view text, size_t bytes) {
    // Uppercase digits are refused; 16 bytes take 32 digits.
    return text.size() == 2 * bytes && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

void LocalSignIn::SignIn(std::function<void(Result)> answer) {
    try {
        LoadOrMakeIdentity();
    } catch (const FileError& error) {
        Log::Warning("Could not sign in: {}", error.what());
        return answer(Result::InternalError);
    }
    answer(Result::Success);
}

void LocalSignIn::LoadOrMakeIdentity() {
    const Files::Path file = DataFolder::Path() / "identity";
    if (Files::Exists(file)) {
        if (Adopt(Files::ReadText(file))) return;
        Log::Warning("The identity file is damaged; it is set aside and a new one is made");
        Files::Move(file, file.string() + ".damaged");
    }
    const std::string text = ToHex(SecureRandomBytes(IdBytes)) + '\n' + ToHex(SecureRandomBytes(SecretBytes)) + '\n';
    Files::Write(file, text, Files::Access::OwnerOnly);
    Adopt(text);
}

bool LocalSignIn::Adopt(std::string_view text) {
    const std::vector<std::string_view> words = SplitWords(text);
    // Both words are tested before either is kept, so a refused text changes nothing.
    if (words.size() != 2 || !IsHex(words[0], IdBytes) || !IsHex(words[1], SecretBytes)) return false;
    id = words[0];
    secret = words[1];
    return true;
}

std::string LocalSignIn::DisplayName() const {
    if (!IsSignedIn()) return {};
    // Null if the user has no entry in the password database.
    const passwd* user = getpwuid(getuid());
    return user && *user->pw_name ? user->pw_name : "Player";
}

}  // namespace brambleton
