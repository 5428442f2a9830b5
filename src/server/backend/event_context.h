#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/backend/caller.h"

namespace brambleton::server {

class Database;
class FileStore;
struct ServerSettings;

/// What a script run works with: the caller, the request's attributes and the server's state.
class EventContext {
public:
    EventContext(Database& database, FileStore& files, const ServerSettings& settings, Caller caller,
                 const nlohmann::json& attributes);

    Database& database;
    FileStore& files;
    const ServerSettings& settings;
    const Caller caller;

    /// The attribute as the given kind, refusing the request when it is missing or of another kind. Numbers are
    /// whole numbers; a flag is the number 1 or 0, or a JSON boolean.
    std::string Text(const char* key) const;
    int64_t Integer(const char* key) const;
    bool Flag(const char* key) const;
    std::vector<std::string> Texts(const char* key) const;
    const nlohmann::json& Object(const char* key) const;

    std::optional<std::string> OptionalText(const char* key) const;
    std::optional<int64_t> OptionalInteger(const char* key) const;
    bool Has(const char* key) const;

    /// A level code attribute in any spelling that sanitises, as the game stores it.
    std::string LevelCode(const char* key) const;

    void RequireModerator() const;

    const nlohmann::json& attributes;
};

using EventHandler = nlohmann::json (*)(EventContext&);

/// Makes an event key known to the server; each topic's file registers its own.
struct EventRegistration {
    EventRegistration(const char* key, EventHandler handler);
};

/// Empty when no file registered the key.
EventHandler FindEvent(const std::string& key);

/// Every registered key, in order.
std::vector<std::string> EventKeys();

}  // namespace brambleton::server
