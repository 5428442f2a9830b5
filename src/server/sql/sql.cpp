#include "server/sql/sql.h"

namespace brambleton::server {

std::vector<std::shared_ptr<void>>& internal::KeptValues() {
    thread_local std::vector<std::shared_ptr<void>> values;
    return values;
}

void ForgetKeptValues() {
    internal::KeptValues().clear();
}

}  // namespace brambleton::server
