/*
 * Keeps the table from event key to handler and gives handlers checked access to a request's
 * attributes. Registration objects fill the table while static objects are constructed, and
 * FindEvent reads it afterwards. The readers build on one another: Has counts null as missing, the
 * optional readers start from Has, and the required ones turn an empty result into a thrown
 * refusal. A handler can therefore read its attributes in a row without testing each one.
 */
#include "server/backend/event_context.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>

#include "server/backend/level_codes.h"
#include "server/backend/refusal.h"

namespace brambleton::server {
namespace {

// The map is built on the first call, so a registration in another file finds it ready whatever
// order the files' static objects are constructed in.
std::map<std::string, EventHandler>& Events() {
    static std::map<std::string, EventHandler> events;
    return events;
}

std::string Missing(const char* key, const char* kind) {
    return fmt::format("\"{}\" must be {}", key, kind);
}

}  // namespace

EventRegistration::EventRegistration(const char* key, EventHandler handler) {
    // A key registered twice keeps the later handler.
    Events()[key] = handler;
}

EventHandler FindEvent(const std::string& key) {
    // Uses find because operator[] would add an empty entry for an unknown key.
    auto found = Events().find(key);
    return found == Events().end() ? nullptr : found->second;
}

std::vector<std::string> EventKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, handler] : Events()) keys.push_back(key);
    return keys;
}

EventContext::EventContext(Database& database, FileStore& files, const ServerSettings& settings, Caller caller,
                           const nlohmann::json& attributes)
    : database(database), files(files), settings(settings), caller(std::move(caller)), attributes(attributes) {}

bool EventContext::Has(const char* key) const {
    // The const operator[] needs an existing key, so contains has to come first.
    return attributes.contains(key) && !attributes[key].is_null();
}

std::optional<std::string> EventContext::OptionalText(const char* key) const {
    if (!Has(key)) return std::nullopt;
    if (!attributes[key].is_string()) throw BadRequest(Missing(key, "a text"));
    return attributes[key].get<std::string>();
}

std::string EventContext::Text(const char* key) const {
    std::optional<std::string> text = OptionalText(key);
    if (!text) throw BadRequest(Missing(key, "a text"));
    return *text;
}

std::optional<int64_t> EventContext::OptionalInteger(const char* key) const {
    if (!Has(key)) return std::nullopt;
    const nlohmann::json& value = attributes[key];
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer()) return value.get<int64_t>();
    // The game's own reader and writer carry every number as a double.
    if (value.is_number_float()) {
        // 3.0 is taken as 3, while 3.5 is refused because the cast back gives 3.0. The bounds lie
        // just inside 2^53, up to which a double holds every whole number exactly.
        double number = value.get<double>();
        if (number == static_cast<double>(static_cast<int64_t>(number)) && number > -9e15 && number < 9e15) {
            return static_cast<int64_t>(number);
        }
    }
    throw BadRequest(Missing(key, "a whole number"));
}

int64_t EventContext::Integer(const char* key) const {
    std::optional<int64_t> number = OptionalInteger(key);
    if (!number) throw BadRequest(Missing(key, "a whole number"));
    return *number;
}

// Goes through Integer, so true and 1.0 both arrive as 1, and 2 is refused.
bool EventContext::Flag(const char* key) const {
    int64_t number = Integer(key);
    if (number != 0 && number != 1) throw BadRequest(Missing(key, "1 or 0"));
    return number == 1;
}

// One item of another kind refuses the whole list; an empty list passes, so callers that need an
// item check for it.
std::vector<std::string> EventContext::Texts(const char* key) const {
    if (!Has(key) || !attributes[key].is_array()) throw BadRequest(Missing(key, "a list of texts"));
    std::vector<std::string> texts;
    for (const nlohmann::json& item : attributes[key]) {
        if (!item.is_string()) throw BadRequest(Missing(key, "a list of texts"));
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

// The result points into the request's attributes and lives only as long as they do.
const nlohmann::json& EventContext::Object(const char* key) const {
    if (!Has(key) || !attributes[key].is_object()) throw BadRequest(Missing(key, "an object"));
    return attributes[key];
}

std::string EventContext::LevelCode(const char* key) const {
    std::optional<std::string> code = SanitizeLevelCode(Text(key));
    if (!code) throw BadRequest(fmt::format("\"{}\" is not a level code", key));
    return *code;
}

void EventContext::RequireModerator() const {
    if (!caller.IsModerator()) throw NotAllowed("Only a moderator may do this");
}

}  // namespace brambleton::server
