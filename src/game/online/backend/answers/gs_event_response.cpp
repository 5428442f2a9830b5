/*
 * Decides whether an answer failed and presents its errors as an object.
 */
#include "game/online/backend/answers/gs_event_response.h"

namespace brambleton {

bool GSEventResponse::HasErrors() const {
    return whole.ContainsKey("error");
}

std::shared_ptr<GSData> GSEventResponse::Errors() const {
    if (!HasErrors()) return nullptr;
    if (std::shared_ptr<GSData> errors = whole.GetGSData("error")) return errors;
    auto wrapped = std::make_shared<GSData>();
    // `Find` cannot give null here, since `HasErrors` has just seen the key.
    wrapped->BaseData()->Set("error", *whole.Find("error"));
    return wrapped;
}

// The base takes a copy, which leaves `whole` intact for reading the link.
GSUploadUrlResponse::GSUploadUrlResponse(GSData whole) : GSEventResponse(whole), url(whole.GetString("url")) {}

}  // namespace brambleton
