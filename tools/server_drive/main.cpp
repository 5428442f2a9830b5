#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <openssl/evp.h>

#include "drive.h"

namespace brambleton::drive {

std::string FileHash(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex + "+" + std::to_string(bytes.size());
}

}  // namespace brambleton::drive

/// Drives a running back end: mutated requests that must change nothing, or a load of players.
int main(int argc, char** argv) {
    CLI::App app("Drives a running brambleton-server, as many players would.");
    std::string host = "127.0.0.1";
    int port = 47740;
    app.add_option("--host", host)->capture_default_str();
    app.add_option("--port", port)->capture_default_str();
    app.require_subcommand(1);

    int count = 100000;
    uint32_t seed = 1;
    CLI::App* fuzz = app.add_subcommand("fuzz", "Mutated requests from one user; another's data must stay as it was");
    fuzz->add_option("--count", count)->capture_default_str();
    fuzz->add_option("--seed", seed)->capture_default_str();

    int users = 2000;
    double seconds = 60, heartbeat = 10, list = 30;
    CLI::App* load = app.add_subcommand("load", "Users who keep lobbies alive and list levels");
    load->add_option("--users", users)->capture_default_str();
    load->add_option("--seconds", seconds)->capture_default_str();
    load->add_option("--heartbeat-seconds", heartbeat)->capture_default_str();
    load->add_option("--list-seconds", list)->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    if (fuzz->parsed()) return brambleton::drive::Fuzz(host, port, count, seed);
    return brambleton::drive::Load(host, port, users, seconds, heartbeat, list);
}
