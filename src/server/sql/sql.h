#pragma once

// Debian's SOCI is configured with Boost, whose conversions we do not use; without these lines its headers would ask
// for Boost's headers too.
#include <soci/soci-config.h>
#undef SOCI_HAVE_BOOST
#undef SOCI_HAVE_BOOST_DATE_TIME
#include <soci/soci.h>

#include <memory>
#include <vector>

namespace brambleton::server {

/// SOCI binds a value by reference and runs a statement when the expression that built it ends, after that
/// expression's temporaries are gone (and a prepared statement runs later still). A value computed for a statement is
/// therefore handed over through this, which keeps it until the thread's request is over.
template <typename T>
const T& Kept(T value);

/// Drops the values kept for the request that the thread served.
void ForgetKeptValues();

namespace internal {
std::vector<std::shared_ptr<void>>& KeptValues();
}

template <typename T>
const T& Kept(T value) {
    auto kept = std::make_shared<T>(std::move(value));
    internal::KeptValues().push_back(kept);
    return *kept;
}

}  // namespace brambleton::server
