#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace voltaro {

// The names of an enumeration's values in a table of (value, name) pairs: the name of a value,
// and the value a name stands for (exact spelling).
template <typename Table, typename Value> std::string_view nameIn(const Table& table, Value value) {
    for (const auto& [known, name] : table)
        if (known == value)
            return name;
    return {};
}

template <typename Table>
auto valueNamedIn(const Table& table, std::string_view name) -> std::optional<typename Table::value_type::first_type> {
    for (const auto& [value, known] : table)
        if (known == name)
            return value;
    return std::nullopt;
}

} // namespace voltaro
