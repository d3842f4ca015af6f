#pragma once

#include <concepts>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/data_error.h"
#include "game/data/date_time.h"

/// Helpers the records use to read and write their JSON form by the game's rules:
/// a key per field, spelled as the field; undeclared keys ignored; a missing key (or a null)
/// keeps the field's default; a value of the wrong type is a DataError naming its path.
namespace Quorvell::Data::Json {

using nlohmann::json;

/// A record class with `static T FromJson(const json&)` and `json ToJson() const`.
template <class T>
concept Record = requires(const json& j, const T& record) {
    { T::FromJson(j) } -> std::same_as<T>;
    { record.ToJson() } -> std::same_as<json>;
};

/// Throws DataError unless `j` is a JSON object.
void RequireObject(const json& j);

// Reading one value (not null) into a field; each throws DataError on a wrong type.
void ReadValue(const json& j, int& out);
void ReadValue(const json& j, float& out);
void ReadValue(const json& j, bool& out);
void ReadValue(const json& j, std::string& out);
void ReadValue(const json& j, DateTime& out);
template <Record T>
void ReadValue(const json& j, T& out);
template <class T>
void ReadValue(const json& j, std::vector<T>& out);
template <class T>
void ReadValue(const json& j, std::optional<T>& out);
template <class T>
void ReadValue(const json& j, std::map<std::string, T>& out);

// Writing one field's value.
json WriteValue(int value);
json WriteValue(float value);
json WriteValue(bool value);
json WriteValue(const std::string& value);
json WriteValue(const DateTime& value);
template <Record T>
json WriteValue(const T& value);
template <class T>
json WriteValue(const std::vector<T>& value);
template <class T>
json WriteValue(const std::optional<T>& value);
template <class T>
json WriteValue(const std::map<std::string, T>& value);

/// A float as a JSON number carrying its shortest decimal form (0.1f is written 0.1, not
/// 0.10000000149011612); reading it back gives the same float.
double FloatForJson(float value);

/// Reads `obj[key]` into `out` when the key is present and not null; otherwise `out` keeps its
/// value. A fault is reported with `key` in front of its path.
template <class T>
void ReadField(const json& obj, std::string_view key, T& out) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        return;
    }
    try {
        ReadValue(*it, out);
    } catch (const DataError& error) {
        throw error.Prefixed(std::string(key));
    }
}

template <Record T>
void ReadValue(const json& j, T& out) {
    out = T::FromJson(j);
}

template <class T>
void ReadValue(const json& j, std::vector<T>& out) {
    if (!j.is_array()) {
        throw DataError("", std::string("expected an array, got ") + j.type_name());
    }
    std::vector<T> result;
    result.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T item{};
        try {
            if (j[i].is_null()) {
                throw DataError("", "expected a value, got null");
            }
            ReadValue(j[i], item);
        } catch (const DataError& error) {
            throw error.Prefixed("[" + std::to_string(i) + "]");
        }
        result.push_back(std::move(item));
    }
    out = std::move(result);
}

template <class T>
void ReadValue(const json& j, std::optional<T>& out) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    T value{};
    ReadValue(j, value);
    out = std::move(value);
}

template <class T>
void ReadValue(const json& j, std::map<std::string, T>& out) {
    RequireObject(j);
    std::map<std::string, T> result;
    for (auto it = j.begin(); it != j.end(); ++it) {
        T value{};
        try {
            if (it.value().is_null()) {
                throw DataError("", "expected a value, got null");
            }
            ReadValue(it.value(), value);
        } catch (const DataError& error) {
            throw error.Prefixed(it.key());
        }
        result.emplace(it.key(), std::move(value));
    }
    out = std::move(result);
}

template <Record T>
json WriteValue(const T& value) {
    return value.ToJson();
}

template <class T>
json WriteValue(const std::vector<T>& value) {
    json array = json::array();
    for (const T& item : value) {
        array.push_back(WriteValue(item));
    }
    return array;
}

template <class T>
json WriteValue(const std::optional<T>& value) {
    return value ? WriteValue(*value) : json(nullptr);
}

template <class T>
json WriteValue(const std::map<std::string, T>& value) {
    json object = json::object();
    for (const auto& [key, item] : value) {
        object[key] = WriteValue(item);
    }
    return object;
}

/// Parses JSON text; text that is not JSON throws DataError with the parser's message.
json ParseText(std::string_view text);

/// Parses JSON text into a record; throws DataError (parser message or shape fault).
template <Record T>
T FromText(std::string_view text) {
    return T::FromJson(ParseText(text));
}

}  // namespace Quorvell::Data::Json

/// Lets nlohmann's `get<T>()`, `json j = record;` and containers of records work with every
/// record class; used inside the class's namespace after its declaration.
#define QUORVELL_DATA_JSON_ADL(Type)                              \
    inline void to_json(nlohmann::json& j, const Type& value) {   \
        j = value.ToJson();                                       \
    }                                                             \
    inline void from_json(const nlohmann::json& j, Type& value) { \
        value = Type::FromJson(j);                                \
    }
