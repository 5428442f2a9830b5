#include "server/sql/bindings.h"

namespace brambleton::server {

std::string Bindings::NextName() {
    return "b" + std::to_string(count++);
}

std::string Bindings::Text(std::string value) {
    texts.push_back(std::move(value));
    textNames.push_back(NextName());
    return ":" + textNames.back();
}

std::string Bindings::Number(long long value) {
    numbers.push_back(value);
    numberNames.push_back(NextName());
    return ":" + numberNames.back();
}

std::string Bindings::Real(double value) {
    reals.push_back(value);
    realNames.push_back(NextName());
    return ":" + realNames.back();
}

void Bindings::Bind(soci::statement& statement) {
    for (size_t i = 0; i < texts.size(); ++i) statement.exchange(soci::use(texts[i], textNames[i]));
    for (size_t i = 0; i < numbers.size(); ++i) statement.exchange(soci::use(numbers[i], numberNames[i]));
    for (size_t i = 0; i < reals.size(); ++i) statement.exchange(soci::use(reals[i], realNames[i]));
}

Rows::Rows(soci::session& sql, const std::string& query, Bindings& bindings)
    : statement(sql), query(query), bindings(bindings) {}

bool Rows::Next() {
    if (!started) {
        started = true;
        bindings.Bind(statement);
        statement.alloc();
        // Each text is run once, so it goes to the database with its values in one exchange: a statement prepared
        // apart would cost PostgreSQL a round trip to prepare it and another to let it go.
        statement.prepare(query, soci::details::st_one_time_query);
        statement.define_and_bind();
        return statement.execute(true);
    }
    return statement.fetch();
}

}  // namespace brambleton::server
