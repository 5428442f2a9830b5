#include "drive_client.h"

namespace brambleton::drive {

using nlohmann::json;

DriveClient::DriveClient(const std::string& host, int port) : host(host), port(port) {}

DriveClient::Answer DriveClient::Post(const std::string& path, const std::string& body, const std::string& type) {
    httplib::Client client(host, port);
    client.set_connection_timeout(10);
    client.set_read_timeout(30);
    httplib::Headers headers;
    if (!session.empty()) headers.emplace("Authorization", "Bearer " + session);
    httplib::Result result = client.Post(path.c_str(), headers, body, type.c_str());
    if (!result) return {};
    return {result->status, json::parse(result->body, nullptr, false)};
}

bool DriveClient::SignIn(const std::string& externalId, const std::string& displayName) {
    Answer answer = Post("/v1/authenticate", json{{"authenticationType", "Google"},
                                                  {"externalId", externalId},
                                                  {"authenticationToken", "secret of " + externalId},
                                                  {"extraJson", {{"displayName", displayName}}}}
                                                 .dump());
    if (answer.status != 200) return false;
    userId = answer.body["data"].value("userId", "");
    session = answer.body["data"].value("sessionId", "");
    return !session.empty();
}

DriveClient::Answer DriveClient::Event(const std::string& key, const json& attributes) {
    json request = attributes.is_object() ? attributes : json::object();
    request["scriptName"] = "LogEventRequest";
    request["eventKey"] = "events/" + key;
    return Post("/v1/script", json{{"scriptName", "events/" + key}, {"scriptData", request}}.dump());
}

json DriveClient::Answer::ScriptData() const {
    static const json::json_pointer path("/data/response/scriptData");
    return body.contains(path) ? body.at(path) : json();
}

std::string DriveClient::Answer::UploadId() const {
    static const json::json_pointer path("/data/fileDetails/uploadId");
    return body.contains(path) && body.at(path).is_string() ? body.at(path).get<std::string>() : "";
}

bool DriveClient::Alive() {
    httplib::Client client(host, port);
    client.set_connection_timeout(10);
    httplib::Result result = client.Get("/health");
    return result && result->status == 200;
}

}  // namespace brambleton::drive
