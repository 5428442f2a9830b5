#pragma once

#include <string>
#include <vector>

namespace brambleton::server {

/// One step of the schema. Steps are numbered from 1 by their place in the list, run once each, in order, and are
/// never changed once released: a change to the schema is a new step at the end.
struct Migration {
    std::string name;
    std::vector<std::string> statements;
};

const std::vector<Migration>& Migrations();

}  // namespace brambleton::server
