/*
 * Steps the HTTP client before it checks the transfer, so one that finishes in that step costs no
 * further frame.
 */
#include "game/online/relay/service/await_transfer.h"

#include "game/online/http/http_client.h"

namespace brambleton {

Routine AwaitTransfer(std::shared_ptr<HttpRequest> request) {
    for (;;) {
        HttpClient::Instance().Step();
        if (request->IsDone()) co_return;
        co_await NextFrame();
    }
}

}  // namespace brambleton
