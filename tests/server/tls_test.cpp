/*
 * Makes a self-signed certificate, starts the back end with it, and checks that a level can be
 * shared and fetched over HTTPS while plain HTTP gets no good answer.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "server/backend_process.h"

namespace brambleton {
namespace {

TEST(Tls, WithACertificateTheBackEndSpeaksOnlyHttps) {
    TemporaryFolder keys;
    const std::string certificate = (keys.Path() / "certificate.pem").string();
    const std::string key = (keys.Path() / "key.pem").string();
    // The address stands in subjectAltName because clients check an IP address against that field.
    // -nodes leaves the key without a passphrase.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + certificate + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);

    BackendProcess backend(Store::SQLite, {"--certificate", certificate, "--private-key", key});
    const BackendUser author = backend.SignIn("author");
    const std::string code = backend.ShareLevel(author, "Secure", "level bytes");
    const nlohmann::json level = backend.Ok(author, "getleveluploadurl", {{"code", code}});
    EXPECT_TRUE(level["url"].get<std::string>().starts_with(fmt::format("https://127.0.0.1:{}/", backend.Port())))
        << level;
    EXPECT_EQ(backend.Get(level["url"]), "level bytes");

    httplib::Client plain("127.0.0.1", backend.Port());
    httplib::Result refused = plain.Get("/health");
    // Either no reply or a status other than 200 will do; the status is read only when there is a
    // reply.
    EXPECT_TRUE(!refused || refused->status != 200);
}

}  // namespace
}  // namespace brambleton
