/*
 * Carries a service error as an exception: the code goes into the text of `what`, and the whole
 * message is copied into shared storage, so it outlives the caller's object and copies of the
 * exception share it.
 */
#include "game/online/relay/service/error_message_exception.h"

#include <fmt/format.h>
#include <google/protobuf/util/json_util.h>

#include "game/online/relay/messages/service-error.pb.h"

namespace brambleton {

ErrorMessageException::ErrorMessageException() : ErrorMessageException(Relay::ServiceError()) {}

ErrorMessageException::ErrorMessageException(const Relay::ServiceError& error)
    : std::runtime_error(fmt::format("Error code = {}", error.errorcode())),
      mErrorMessage(std::make_shared<Relay::ServiceError>(error)) {}

std::string ErrorMessageException::ToString() const {
    std::string text;
    (void)google::protobuf::util::MessageToJsonString(*mErrorMessage, &text);
    return text;
}

}  // namespace brambleton
