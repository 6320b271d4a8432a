// A JSON value of one of eight kinds. Every value carries a member of each kind; the kind says which
// one is meant. The three numeric kinds hold the same number in all three numeric members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum JsonKind : std::int32_t {
    JSON_NULL = 0,
    JSON_STRING = 1,
    JSON_INT = 2,
    JSON_FLOAT = 3,
    JSON_DOUBLE = 4,
    JSON_OBJECT = 5,
    JSON_ARRAY = 6,
    JSON_BOOL = 7,
};

class JsonValue;
// Members ordered by plain byte comparison of their keys.
typedef std::map<std::string, JsonValue> JsonObject;
typedef std::vector<JsonValue> JsonArray;

namespace NsGlobal {
// A double as a 32-bit integer, truncated toward zero and saturated at the range's ends; NaN gives 0.
std::int32_t DoubleToInt(double value);
// A double rounded to float; beyond the float range it becomes an infinity of its sign.
float DoubleToFloat(double value);
}  // namespace NsGlobal

class JsonValue {
public:
    JsonValue();
    JsonValue(std::int32_t value);
    JsonValue(double value);
    JsonValue(const std::string& value);
    JsonValue(const char* value);
    JsonValue(const JsonArray& value);
    JsonValue(const JsonObject& value);
    JsonValue(bool value);
    // A copy starts empty and takes the kind and the members of that kind.
    JsonValue(const JsonValue& other);
    // Takes the kind and the members of that kind; the target keeps its other members.
    JsonValue& operator=(const JsonValue& other);
    // The same rules as copying, taking the members over instead.
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    JsonKind GetKind() const { return m_kind; }
    std::int32_t AsInt() const { return m_int; }
    float AsFloat() const { return m_float; }
    double AsDouble() const { return m_double; }
    bool AsBool() const { return m_bool; }
    std::string AsString() const { return m_string; }
    JsonObject& AsObject() { return m_object; }
    const JsonObject& AsObject() const { return m_object; }
    const JsonArray& AsArray() const { return m_array; }
    JsonObject GetObject() const { return m_object; }
    JsonArray GetArray() const { return m_array; }

    // Members of an object, elements of an array, 1 for every other kind.
    std::size_t Size() const;
    bool IsNumeric() const;

    // The element at a position of an array. Out of range, or on another kind, the check fails (it is
    // reported) and a null value is returned.
    JsonValue& operator[](std::size_t index);
    const JsonValue& operator[](std::size_t index) const;
    // The member of an object, added as null when absent. A null value becomes an empty object first;
    // on another kind the check fails and a null value is returned.
    JsonValue& operator[](const std::string& key);
    // The member of an object that must exist: otherwise the check fails and a null value is returned.
    const JsonValue& At(const std::string& key) const;

    // Inserts an element into an array before a position (at most the size). False when not an array
    // or out of range.
    bool Insert(std::size_t index, const JsonValue& value);
    // Appends an element to an array; a null value becomes an empty array first.
    bool Append(const JsonValue& value);
    // True when an array holds an element equal to the value.
    bool Contains(const JsonValue& value) const;
    // For an object: the position in keys of the first key the object lacks, or -1 when it has them all.
    int FindMissingKey(const std::vector<std::string>& keys) const;

    bool operator==(const JsonValue& other) const;
    bool operator!=(const JsonValue& other) const { return !(*this == other); }

private:
    void CopyMembersOfKind(const JsonValue& other);
    void MoveMembersOfKind(JsonValue& other);
    static JsonValue& Scratch();

    JsonKind m_kind = JSON_NULL;
    std::int32_t m_int = 0;
    float m_float = 0.0f;
    double m_double = 0.0;
    std::string m_string;
    JsonObject m_object;
    JsonArray m_array;
    bool m_bool = false;
};
