#pragma once

#include <deque>
#include <string>

#include "server/sql/sql.h"

namespace brambleton::server {

/// Values for a query whose text is put together at run time: each call gives the placeholder to write into the
/// text, and `Bind` hands all of them to the statement, so no value ever becomes part of the text.
class Bindings {
public:
    std::string Text(std::string value);
    std::string Number(long long value);
    std::string Real(double value);

    void Bind(soci::statement& statement);

private:
    std::string NextName();

    std::deque<std::string> texts, textNames, numberNames, realNames;
    std::deque<long long> numbers;
    std::deque<double> reals;
    int count = 0;
};

/// Runs a query of `Bindings`, with one `into` a column, row by row.
class Rows {
public:
    Rows(soci::session& sql, const std::string& query, Bindings& bindings);

    template <typename T>
    Rows& Into(T& value) {
        statement.exchange(soci::into(value));
        return *this;
    }
    /// Runs it; false when it has no row, or no more.
    bool Next();

private:
    soci::statement statement;
    std::string query;
    Bindings& bindings;
    bool started = false;
};

}  // namespace brambleton::server
