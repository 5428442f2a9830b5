/*
 * Sets up the HTTP routes and turns each request into calls on accounts, files and event handlers.
 * A typical request gets its session resumed, its user's rate checked and its JSON parsed within
 * limits, then runs a handler and wraps what it returns. Failures travel as exceptions to one
 * place per route, where they are logged and become an error answer. Uploads by form take two
 * steps: a signed-in request gets a one-time address, and the post to it acts for that user
 * without a session.
 */
#include "server/backend/backend.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <fstream>

#include "server/backend/announcement.h"
#include "server/backend/clip_text.h"
#include "server/backend/event_context.h"
#include "server/backend/level_codes.h"
#include "server/backend/refusal.h"
#include "server/backend/server_clock.h"
#include "server/backend/uploads.h"

namespace brambleton::server {
namespace {

using nlohmann::json;

/// Who made the request being served on this thread and what it asked for, for the log, once they are known.
thread_local std::string requestNote;

/// Drops what the statements of a request kept, however the request ends.
struct RequestScope {
    // Threads serve one request after another, so a note left behind would show up in the log of
    // the next one.
    ~RequestScope() {
        ForgetKeptValues();
        requestNote.clear();
    }
};

// Each part brings its own leading space, so the note can stand right behind the path in the log
// line.
void NoteRequest(const std::string& what) {
    requestNote += " " + Printable(what);
}

/// Every refusal is logged, so that an operator sees what clients try that they may not.
/// The request's path as the log shows it. An upload address is good for an upload until it is used, so the log keeps
/// it to itself.
std::string LoggedPath(const httplib::Request& request) {
    constexpr std::string_view upload = "/v1/upload/";
    return request.path.starts_with(upload) ? std::string(upload) + "..." : Printable(request.path);
}

void LogRefusal(const httplib::Request& request, const Refusal& refusal) {
    spdlog::warn("Refused {} {}{}: {} {}", request.method, LoggedPath(request), requestNote, refusal.status,
                 Printable(refusal.what()));
}

// 32 nested levels pass, the 33rd is refused.
constexpr int MaxDepth = 32;
// Ten minutes from the request for an upload address to its last use.
constexpr int64_t TicketMilliseconds = 10 * 60 * 1000;
/// Room for the form's own lines around an uploaded file.
constexpr int64_t FormSlack = 64 * 1024;

// By default dump throws on text that is not valid UTF-8. Answers and messages can repeat what a
// client sent, so bad bytes are replaced instead.
std::string Text(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Reply(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(Text(body), "application/json");
}

json ErrorBody(const Refusal& refusal) {
    json body = {{"status", refusal.status}, {"reason_code", refusal.reason}, {"status_message", refusal.what()}};
    // A refusal with a flag repeats its message under that name, for clients that look for the key
    // rather than the code.
    if (!refusal.flag.empty()) body[refusal.flag] = refusal.what();
    return body;
}

/// Nesting deeper than any request of the game needs is refused before the parser sees it.
bool TooDeep(const std::string& body) {
    int depth = 0;
    // Brackets inside a string are no nesting, so strings are followed, and an escaped quote must
    // not end one. In {"a":"[["} the depth reaches 1, not 3.
    bool inString = false, escaped = false;
    for (char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > MaxDepth) return true;
        } else if (c == '}' || c == ']') {
            // A stray closing bracket can take the count below zero, but the parser stops at that
            // same bracket and the request is refused anyway.
            --depth;
        }
    }
    return false;
}

// The order matters: size first, as it costs nothing, then depth, then the parser, which goes down
// into nested values. The result is always an object, so callers may look up keys at once.
json ParseObject(const httplib::Request& request, int64_t maxBytes) {
    if (static_cast<int64_t>(request.body.size()) > maxBytes) {
        throw Refusal(413, Reason::BodyTooLarge, "The request is larger than this server takes");
    }
    if (TooDeep(request.body)) throw Refusal(400, Reason::TooDeep, "The request is nested too deeply");
    // The last argument turns exceptions off; text that does not parse comes back as a discarded
    // value instead.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) throw BadRequest("The request is not a JSON object");
    return body;
}

// Gives an empty text for a missing header or another scheme. Resume takes that as no session, so
// such requests are answered like those with an unknown token.
std::string SessionToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view bearer = "Bearer ";
    return header.starts_with(bearer) ? header.substr(bearer.size()) : "";
}

/// The attributes of a request: everything but the keys that say what it is.
json Attributes(const json& request) {
    json attributes = json::object();
    for (const auto& [key, value] : request.items()) {
        // Handlers get what is left as their attributes, so an attribute with one of these names
        // does not reach them.
        if (key != "scriptName" && key != "eventKey" && key != "scriptData" && key != "requestId" && key != "@class") {
            attributes[key] = value;
        }
    }
    return attributes;
}

/// An event's answer: what its script returned, as script data. A script that has nothing to say returns null, and
/// the answer then holds no script data at all, which the game reads as "nothing there" rather than as a failure.
json EventAnswer(json scriptData) {
    json answer = json::object();
    if (!scriptData.is_null()) answer["scriptData"] = std::move(scriptData);
    return answer;
}

// A missing type arrives as an empty text and is refused like an unknown one.
SignInKind KindOf(const std::string& type) {
    if (type == "Anonymous") return SignInKind::Anonymous;
    if (type == "Universal") return SignInKind::Universal;
    if (type == "Google" || type == "Platform") return SignInKind::Platform;
    throw BadRequest("Unknown \"authenticationType\"");
}

// A missing key and null both give an empty text, while a number or an object is refused, not
// converted. The test with contains must come first, since reading a missing key of a const object
// is undefined.
std::string OptionalString(const json& object, const char* key) {
    if (!object.contains(key) || object[key].is_null()) return "";
    if (!object[key].is_string()) throw BadRequest(fmt::format("\"{}\" must be a text", key));
    return object[key].get<std::string>();
}

// The same id goes out under two keys. The session id is the raw token, which the database cannot
// give back later.
json SignInData(const SignedIn& signedIn) {
    return {{"profileId", signedIn.caller.userId},
            {"userId", signedIn.caller.userId},
            {"displayName", signedIn.caller.displayName},
            {"newUser", signedIn.newUser},
            {"languageCode", "en"},
            {"countryCode", ""},
            {"scriptData", {{"permissionLevel", signedIn.caller.permissionLevel}}},
            {"sessionId", signedIn.sessionToken}};
}

}  // namespace

// accounts and files are handed the database, so it has to be built before them, and members are
// built in the order in which the class declares them. The sign-in burst is five seconds' worth
// but at least 1: a rate of 2 gives 10, and a rate of 0.1 gives 1 instead of 0.5.
Backend::Backend(const ServerSettings& settings)
    : settings(settings),
      database(settings.database, settings.dataFolder, settings.threads),
      accounts(database, settings),
      files(database, settings),
      perUser(settings.requestsPerSecond, settings.requestBurst),
      perAddress(settings.signInsPerSecond, std::max(1.0, settings.signInsPerSecond * 5)) {}

// The handlers keep this pointer, so the backend must outlive the server. The helper lambdas are
// locals of this method, which is why the routes capture them by value.
void Backend::Install(httplib::Server& http) {
    // Every handler runs inside this: a refusal or a fault becomes an error answer, and nothing half done stays.
    auto guarded = [](auto handler) {
        return [handler](const httplib::Request& request, httplib::Response& response) {
            // Declared outside the try block, so the note still exists while a catch block logs
            // the failure.
            RequestScope scope;
            try {
                handler(request, response);
            } catch (const Refusal& refusal) {
                LogRefusal(request, refusal);
                Reply(response, refusal.status, ErrorBody(refusal));
            } catch (const std::exception& failure) {
                // The real cause goes to the log alone; the client gets a fixed sentence.
                spdlog::error("{} {}: {}", request.method, LoggedPath(request), failure.what());
                Reply(response, 500, ErrorBody(Refusal(500, Reason::ServerError, "The server failed")));
            }
        };
    };
    auto signedIn = [this](const httplib::Request& request) {
        std::optional<Caller> caller = accounts.Resume(SessionToken(request));
        if (!caller) throw Refusal(403, Reason::NoSession, "Sign in first");
        // Noted before the rate check, so that a refusal for too many requests names the user. The
        // rate is counted by user, so several sessions of one user share it.
        NoteRequest("by user " + caller->userId);
        if (!perUser.Take(caller->userId)) throw Refusal(429, Reason::TooManyRequests, "Too many requests");
        return *caller;
    };
    // Returns what the handler gave, unwrapped. Callers that owe the client script data pass it
    // through EventAnswer.
    auto runEvent = [this](const Caller& caller, const std::string& key, const json& attributes) {
        EventHandler handler = FindEvent(key);
        if (!handler) throw Refusal(404, Reason::UnknownScript, "There is no script " + key);
        EventContext context(database, files, settings, caller, attributes);
        return handler(context);
    };
    // The upload address of the form-post flow, or the code of the level that these bytes already are.
    auto uploadAddress = [this](const Caller& caller, const json& request) {
        if (!request.contains("uploadData") || !request["uploadData"].is_object()) {
            throw BadRequest("\"uploadData\" must be an object");
        }
        const json& data = request["uploadData"];
        json answer = json::object();
        // A level whose hash is already known is answered with its code and no address, which
        // spares the client the upload. The other upload types go straight on to a ticket.
        if (OptionalString(data, "uploadType") == "snapshot") {
            EventContext context(database, files, settings, caller, data);
            if (std::optional<std::string> code = KnownLevel(context, context.Text("fileHash"))) {
                answer["scriptData"] = {{"code", *code}};
                return answer;
            }
        }
        // Two random ids make the 64 hexadecimal digits that the upload route's pattern demands.
        // The address carries the ticket itself, the table its hash.
        const std::string ticket = RandomId() + RandomId();
        // Expired tickets are removed whenever a new one is made. The upload data is stored with
        // the ticket, because the later form post brings only the file.
        Database::Transaction sql(database);
        *sql << "DELETE FROM upload_tickets WHERE expires < :n",
            soci::use(Kept(static_cast<long long>(NowMilliseconds())));
        *sql << "INSERT INTO upload_tickets (ticket_hash, user_id, upload_data, expires) VALUES (:h, :u, :d, :e)",
            soci::use(Kept(Sha256Hex(ticket))), soci::use(caller.userId), soci::use(Kept(Text(data))),
            soci::use(Kept(static_cast<long long>(NowMilliseconds() + TicketMilliseconds)));
        sql.Commit();
        answer["url"] = settings.LinkBase() + "/v1/upload/" + ticket;
        return answer;
    };

    // One limit for the whole server, so it must fit the larger of the two kinds. With 1 MB for
    // requests and 20 MB for uploads, a JSON body of 5 MB passes here and is refused by
    // ParseObject.
    http.set_payload_max_length(
        static_cast<size_t>(std::max(settings.maxRequestBytes, settings.maxUploadBytes) + FormSlack));
    http.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        // The library calls this for errors that a handler has answered too. Those have a body
        // already, which must stay.
        if (!response.body.empty()) return;
        const bool upload = request.path.starts_with("/v1/files") || request.path.starts_with("/v1/upload");
        const Refusal refusal =
            response.status != 413 ? Refusal(response.status, Reason::BadRequest, "No such route")
            : upload               ? Refusal(413, Reason::UploadTooLarge, "The file is larger than this server takes")
                                   : Refusal(413, Reason::BodyTooLarge, "The request is larger than this server takes");
        // A path that no route takes is a refusal too, as one that tries to climb out of a folder.
        LogRefusal(request, refusal);
        Reply(response, refusal.status, ErrorBody(refusal));
    });

    InstallAnnouncement(http, settings);

    http.Get("/health", guarded([this](const httplib::Request&, httplib::Response& response) {
                 Reply(response, 200, {{"status", "ok"}, {"schema", database.SchemaVersion()}});
             }));

    http.Post("/v1/authenticate", guarded([this](const httplib::Request& request, httplib::Response& response) {
                  // Counted by address, as no user is known yet, and before parsing, so that
                  // malformed attempts count as well.
                  if (!perAddress.Take(request.remote_addr)) {
                      throw Refusal(429, Reason::TooManyRequests, "Too many sign-ins");
                  }
                  const json body = ParseObject(request, settings.maxRequestBytes);
                  SignIn signIn;
                  signIn.kind = KindOf(OptionalString(body, "authenticationType"));
                  signIn.externalId = OptionalString(body, "externalId");
                  signIn.secret = OptionalString(body, "authenticationToken");
                  // Without the key a new user may be made. With it, only the JSON value true
                  // allows that; null or the text "true" does not.
                  signIn.createMissing = !body.contains("forceCreate") || body["forceCreate"] == true;
                  if (body.contains("extraJson") && body["extraJson"].is_object()) {
                      signIn.displayName = OptionalString(body["extraJson"], "displayName");
                  }
                  Reply(response, 200, {{"status", 200}, {"data", SignInData(accounts.Open(signIn))}});
              }));

    http.Post("/v1/script", guarded([=, this](const httplib::Request& request, httplib::Response& response) {
                  // The session comes first, so a request without one is refused before its body
                  // is parsed.
                  const Caller caller = signedIn(request);
                  const json body = ParseObject(request, settings.maxRequestBytes);
                  const std::string script = OptionalString(body, "scriptName");
                  NoteRequest(script);
                  // Script data that is missing or not an object counts as empty.
                  const json run = body.contains("scriptData") && body["scriptData"].is_object() ? body["scriptData"]
                                                                                                 : json::object();
                  json answer;
                  constexpr std::string_view events = "events/", builtIn = "ootb/OOTB_";
                  // What follows the prefix is the handler's key: "events/Foo" runs "Foo" and
                  // wraps the result as script data, while "ootb/OOTB_Foo" runs the same key and
                  // puts the result into the response as it is.
                  if (script.starts_with(events)) {
                      answer = EventAnswer(runEvent(caller, script.substr(events.size()), Attributes(run)));
                  } else if (script.starts_with(builtIn)) {
                      answer = runEvent(caller, script.substr(builtIn.size()), Attributes(run));
                  } else if (script == "ootb/post_auth") {
                      answer = {{"userId", caller.userId}, {"displayName", caller.displayName}};
                  } else if (script == "GetUploadUrlRequest") {
                      answer = uploadAddress(caller, run);
                  } else {
                      throw Refusal(404, Reason::UnknownScript, "There is no script " + script);
                  }
                  Reply(response, 200, {{"status", 200}, {"data", {{"success", true}, {"response", answer}}}});
              }));

    http.Post("/v1/files", guarded([=, this](const httplib::Request& request, httplib::Response& response) {
                  const Caller caller = signedIn(request);
                  const std::string folder = request.get_param_value("cloudPath");
                  const std::string name = request.get_param_value("cloudFilename");
                  // The body as a whole is the file; its folder and name come as query parameters,
                  // and it is stored under the caller's id.
                  const std::string id = files.Store(caller.userId, folder, name, request.body);
                  Reply(response, 200,
                        {{"status", 200},
                         {"data",
                          {{"fileDetails",
                            {{"uploadId", id},
                             {"cloudPath", folder},
                             {"cloudFilename", name},
                             {"fileSize", request.body.size()}}}}}});
              }));

    http.Post("/v1/files/link", guarded([=, this](const httplib::Request& request, httplib::Response& response) {
                  const Caller caller = signedIn(request);
                  const json body = ParseObject(request, settings.maxRequestBytes);
                  // Searches under the caller's own id, so nobody gets a link here to a file that
                  // another user stored.
                  std::optional<StoredFile> file = files.FindNewest(caller.userId, OptionalString(body, "cloudPath"),
                                                                    OptionalString(body, "cloudFilename"));
                  if (!file) throw Refusal(404, Reason::FileDoesNotExist, "You stored no such file");
                  Reply(response, 200, {{"status", 200}, {"data", {{"appServerUrl", files.Link(*file)}}}});
              }));

    // The pattern admits two folders and ids of 32 hexadecimal digits, so no slash or dot gets
    // into the id. No session is asked for: whoever has the link can fetch the file.
    http.Get(R"(/files/(uploadedLevels|thumbnails)/([0-9a-f]{32}))",
             guarded([this](const httplib::Request& request, httplib::Response& response) {
                 std::optional<StoredFile> file = files.Find(request.matches[2]);
                 // The file must lie in the folder that the address names; a thumbnail asked for
                 // under uploadedLevels is not found.
                 if (!file || file->folder != request.matches[1]) {
                     throw Refusal(404, Reason::FileDoesNotExist, "There is no such file");
                 }
                 std::ifstream in(files.PathOf(file->id), std::ios::binary);
                 std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                 // A file that cannot be opened fails without reaching its end, and its record
                 // exists, so this is the server's fault and becomes a 500, not a 404.
                 if (!in.good() && !in.eof()) throw std::runtime_error("Could not read " + file->id);
                 const bool picture = file->folder == FileStore::ThumbnailFolder;
                 const bool jpeg = file->fileName.ends_with(".jpg") || file->fileName.ends_with(".jpeg");
                 // A thumbnail whose name has neither ending goes out as PNG, as one stored under
                 // the stand-by name "upload" does.
                 response.set_content(bytes,
                                      picture ? (jpeg ? "image/jpeg" : "image/png") : "application/octet-stream");
             }));

    // The event-request form: one route, each request naming its kind under "@class".
    http.Post("/v1/event", [=, this](const httplib::Request& request, httplib::Response& response) {
        // This route does without the guard because its errors have another shape, with "@class"
        // and the request's id, so it needs its own scope and catch blocks.
        RequestScope scope;
        // Outside the try block, so that the catch blocks can send the id back. It is still empty
        // if the body did not parse, and is then left out.
        std::string kind, requestId;
        try {
            const json body = ParseObject(request, settings.maxRequestBytes);
            kind = OptionalString(body, "@class");
            NoteRequest(kind);
            requestId =
                body.contains("requestId") && body["requestId"].is_string() ? body["requestId"].get<std::string>() : "";
            json answer;
            // These three kinds need no session and count against the address. Every other kind
            // must be signed in, even to learn that it is unknown.
            if (kind == ".AuthenticationRequest" || kind == ".RegistrationRequest" ||
                kind == ".DeviceAuthenticationRequest") {
                if (!perAddress.Take(request.remote_addr))
                    throw Refusal(429, Reason::TooManyRequests, "Too many sign-ins");
                SignIn signIn;
                const bool device = kind == ".DeviceAuthenticationRequest";
                signIn.kind = device ? SignInKind::Anonymous : SignInKind::Universal;
                signIn.externalId = OptionalString(body, device ? "deviceId" : "userName");
                signIn.secret = device ? "" : OptionalString(body, "password");
                signIn.displayName = OptionalString(body, "displayName");
                // Only a plain sign-in refuses an unknown name. Registering a name that exists is
                // no error by itself: it goes on as a sign-in if the password fits.
                signIn.createMissing = kind != ".AuthenticationRequest";
                const SignedIn user = accounts.Open(signIn);
                answer = {{"authToken", user.sessionToken},
                          {"userId", user.caller.userId},
                          {"displayName", user.caller.displayName},
                          {"newPlayer", user.newUser},
                          {"scriptData", {{"permissionLevel", user.caller.permissionLevel}}}};
            } else {
                const Caller caller = signedIn(request);
                if (kind == ".LogEventRequest") {
                    answer = EventAnswer(runEvent(caller, OptionalString(body, "eventKey"), Attributes(body)));
                } else if (kind == ".AccountDetailsRequest") {
                    answer = runEvent(caller, "AccountDetailsRequest", json::object());
                } else if (kind == ".GetUploadUrlRequest") {
                    answer = uploadAddress(caller, body);
                } else {
                    throw BadRequest("Unknown \"@class\"");
                }
            }
            // Swaps the ending: ".LogEventRequest" without its last 7 characters is ".LogEvent",
            // which becomes ".LogEventResponse". Kinds that do not end in "Request" were refused
            // above, so the subtraction cannot go below zero.
            answer["@class"] = kind.substr(0, kind.size() - std::string_view("Request").size()) + "Response";
            if (!requestId.empty()) answer["requestId"] = requestId;
            Reply(response, 200, answer);
        } catch (const Refusal& refusal) {
            LogRefusal(request, refusal);
            json answer = {{"@class", ".ErrorResponse"}, {"error", ErrorBody(refusal)}};
            if (!requestId.empty()) answer["requestId"] = requestId;
            Reply(response, refusal.status, answer);
        } catch (const std::exception& failure) {
            spdlog::error("{} {}: {}", request.method, LoggedPath(request), failure.what());
            Reply(response, 500,
                  {{"@class", ".ErrorResponse"},
                   {"error", ErrorBody(Refusal(500, Reason::ServerError, "The server failed"))}});
        }
    });

    // The form post to an upload address; its answer is the upload-complete message.
    http.Post(
        R"(/v1/upload/([0-9a-f]{64}))",
        guarded([=, this](const httplib::Request& request, httplib::Response& response) {
            if (!request.has_file("file")) throw BadRequest("The form holds no \"file\"");
            Caller caller;
            std::string data;
            {
                // Reading and deleting the ticket in one transaction keeps two posts to the same
                // address from both being taken.
                Database::Transaction sql(database);
                soci::indicator found = soci::i_null;
                *sql << "SELECT t.user_id, t.upload_data, u.display_name, u.permission_level FROM upload_tickets t "
                        "JOIN users u ON u.id = t.user_id WHERE t.ticket_hash = :h AND t.expires >= :n",
                    soci::use(Kept(Sha256Hex(request.matches[1]))),
                    soci::use(Kept(static_cast<long long>(NowMilliseconds()))), soci::into(caller.userId, found),
                    soci::into(data), soci::into(caller.displayName), soci::into(caller.permissionLevel);
                if (found != soci::i_ok) throw NotFound("This upload address is not known or has expired");
                // The address speaks for its user as the user stands now, as the user's sessions do after a ban.
                if (Accounts::BanOf(*sql, caller.userId)) caller.permissionLevel = -1;
                // An address is good for one upload.
                *sql << "DELETE FROM upload_tickets WHERE ticket_hash = :h",
                    soci::use(Kept(Sha256Hex(request.matches[1])));
                // The ticket is spent before the file is stored, so if a later step fails the
                // client has to ask for a new address.
                sql.Commit();
            }
            const httplib::MultipartFormData file = request.get_file_value("file");
            const json uploadData = json::parse(data);
            // Any type other than "snapshot" is stored as a thumbnail.
            const bool level = OptionalString(uploadData, "uploadType") == "snapshot";
            const std::string id =
                files.Store(caller.userId, std::string(level ? FileStore::LevelFolder : FileStore::ThumbnailFolder),
                            file.filename.empty() ? "upload" : file.filename, file.content);
            // The context acts for the ticket's owner with the data given when the address was
            // asked for, so the form post cannot change what the upload is for.
            EventContext context(database, files, settings, caller, uploadData);
            json scriptData = FinishUpload(context, id, uploadData);
            Reply(response, 200,
                  {{"@class", ".UploadCompleteMessage"},
                   {"uploadId", id},
                   {"uploadData", uploadData},
                   {"scriptData", scriptData}});
        }));
}

// Callers append paths that begin with a slash, so publicUrl should end without one. If it is not
// set, links name the host and port from the settings, and clients must be able to reach the
// server under those.
std::string ServerSettings::LinkBase() const {
    if (!publicUrl.empty()) return publicUrl;
    return fmt::format("{}://{}:{}", UsesTls() ? "https" : "http", host, port);
}

}  // namespace brambleton::server
