#include "foundation/json_value.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "foundation/errors.h"

namespace NsGlobal {

std::int32_t DoubleToInt(double value)
{
    // The range is tested before the cast, because casting NaN or an out-of-range double to an
    // integer is undefined. So 3e9 gives 2147483647, while -2.9 passes both tests and is cut to
    // -2.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

float DoubleToFloat(double value)
{
    if (value > static_cast<double>(FLT_MAX) || value < -static_cast<double>(FLT_MAX)) {
        // Values just past the largest float still round to it; anything further is an infinity.
        const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
        // Floats next to FLT_MAX lie 2^104 apart, so limit is half a step beyond it. A value
        // exactly at limit is a tie and becomes infinity. NaN fails the outer comparisons and
        // reaches the plain cast.
        if (value < limit && value > -limit)
            return value > 0 ? FLT_MAX : -FLT_MAX;
        return value > 0 ? HUGE_VALF : -HUGE_VALF;
    }
    return static_cast<float>(value);
}

}  // namespace NsGlobal

JsonValue::JsonValue() = default;

// The float member may be rounded: 16777217 is held there as 16777216, while the double is exact.
JsonValue::JsonValue(std::int32_t value)
    : m_kind(JSON_INT), m_int(value), m_float(static_cast<float>(value)), m_double(value)
{
}

JsonValue::JsonValue(double value)
    : m_kind(JSON_DOUBLE),
      m_int(NsGlobal::DoubleToInt(value)),
      m_float(NsGlobal::DoubleToFloat(value)),
      m_double(value)
{
}

JsonValue::JsonValue(const std::string& value) : m_kind(JSON_STRING), m_string(value) {}

// Without this overload a string literal would pick the bool constructor. A null pointer gives an
// empty string, not a JSON null.
JsonValue::JsonValue(const char* value) : m_kind(JSON_STRING), m_string(value != nullptr ? value : "") {}

JsonValue::JsonValue(const JsonArray& value) : m_kind(JSON_ARRAY), m_array(value) {}

JsonValue::JsonValue(const JsonObject& value) : m_kind(JSON_OBJECT), m_object(value) {}

JsonValue::JsonValue(bool value) : m_kind(JSON_BOOL), m_bool(value) {}

JsonValue::JsonValue(const JsonValue& other)
{
    CopyMembersOfKind(other);
}

// After assigning 5 to a value holding "a", the kind is JSON_INT but AsString still returns "a";
// check the kind before reading.
JsonValue& JsonValue::operator=(const JsonValue& other)
{
    if (this != &other)
        CopyMembersOfKind(other);
    return *this;
}

// Being noexcept lets a growing JsonArray move its elements instead of copying them. The source
// keeps its kind, with its container moved from.
JsonValue::JsonValue(JsonValue&& other) noexcept
{
    MoveMembersOfKind(other);
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept
{
    if (this != &other)
        MoveMembersOfKind(other);
    return *this;
}

JsonValue::~JsonValue() = default;

void JsonValue::MoveMembersOfKind(JsonValue& other)
{
    switch (other.m_kind) {
    case JSON_STRING:
        m_kind = other.m_kind;
        m_string = std::move(other.m_string);
        break;
    case JSON_OBJECT:
        m_kind = other.m_kind;
        m_object = std::move(other.m_object);
        break;
    case JSON_ARRAY:
        m_kind = other.m_kind;
        m_array = std::move(other.m_array);
        break;
    // Only numbers, booleans and null get here, so the copy allocates nothing.
    default:
        CopyMembersOfKind(other);
        break;
    }
}

void JsonValue::CopyMembersOfKind(const JsonValue& other)
{
    m_kind = other.m_kind;
    switch (other.m_kind) {
    case JSON_STRING:
        m_string = other.m_string;
        break;
    // The member named by the kind is the source of truth, and the other numeric members are
    // derived from it again.
    case JSON_INT:
        m_int = other.m_int;
        m_float = static_cast<float>(other.m_int);
        m_double = other.m_int;
        break;
    case JSON_FLOAT:
        m_float = other.m_float;
        m_double = other.m_double;
        m_int = NsGlobal::DoubleToInt(other.m_float);
        break;
    case JSON_DOUBLE:
        m_double = other.m_double;
        m_int = NsGlobal::DoubleToInt(other.m_double);
        m_float = NsGlobal::DoubleToFloat(other.m_double);
        break;
    case JSON_OBJECT:
        m_object = other.m_object;
        break;
    case JSON_ARRAY:
        m_array = other.m_array;
        break;
    case JSON_BOOL:
        m_bool = other.m_bool;
        break;
    case JSON_NULL:
        break;
    }
}

// All failing accesses on a thread share this one object, so a reference kept from one failure is
// wiped by the next, along with anything written to it.
JsonValue& JsonValue::Scratch()
{
    // Handed out where an access fails, so the caller always has a value to look at; reset each time.
    static thread_local JsonValue scratch;
    // Clearing the kind alone would not do, since accessors such as AsInt read their member
    // without checking it.
    scratch.m_kind = JSON_NULL;
    scratch.m_int = 0;
    scratch.m_float = 0.0f;
    scratch.m_double = 0.0;
    scratch.m_string.clear();
    scratch.m_object.clear();
    scratch.m_array.clear();
    scratch.m_bool = false;
    return scratch;
}

// A string counts as 1 whatever its length, and so does null; 0 therefore means an empty object or
// array.
std::size_t JsonValue::Size() const
{
    if (m_kind == JSON_OBJECT)
        return m_object.size();
    if (m_kind == JSON_ARRAY)
        return m_array.size();
    return 1;
}

bool JsonValue::IsNumeric() const
{
    return m_kind == JSON_INT || m_kind == JSON_FLOAT || m_kind == JSON_DOUBLE;
}

JsonValue& JsonValue::operator[](std::size_t index)
{
    const bool ok = m_kind == JSON_ARRAY && index < m_array.size();
    NsGlobal::Assert(ok, __LINE__, "JsonValue::operator[]", "json_value");
    if (!ok)
        return Scratch();
    return m_array[index];
}

const JsonValue& JsonValue::operator[](std::size_t index) const
{
    const bool ok = m_kind == JSON_ARRAY && index < m_array.size();
    NsGlobal::Assert(ok, __LINE__, "JsonValue::operator[]", "json_value");
    if (!ok)
        return Scratch();
    return m_array[index];
}

// Even a plain read through this overload inserts a missing key; At looks up without changing the
// object.
JsonValue& JsonValue::operator[](const std::string& key)
{
    if (m_kind == JSON_NULL)
        m_kind = JSON_OBJECT;
    const bool ok = m_kind == JSON_OBJECT;
    NsGlobal::Assert(ok, __LINE__, "JsonValue::operator[]", "json_value");
    if (!ok)
        return Scratch();
    return m_object[key];
}

const JsonValue& JsonValue::At(const std::string& key) const
{
    // Another kind is treated like a missing key by starting from end().
    const auto it = m_kind == JSON_OBJECT ? m_object.find(key) : m_object.end();
    const bool ok = it != m_object.end();
    NsGlobal::Assert(ok, __LINE__, "JsonValue::At", "json_value");
    if (!ok)
        return Scratch();
    return it->second;
}

bool JsonValue::Insert(std::size_t index, const JsonValue& value)
{
    // An index equal to the size appends. Unlike Append, this does not turn null into an array.
    if (m_kind != JSON_ARRAY || index > m_array.size())
        return false;
    m_array.insert(m_array.begin() + static_cast<std::ptrdiff_t>(index), value);
    return true;
}

bool JsonValue::Append(const JsonValue& value)
{
    if (m_kind == JSON_NULL)
        m_kind = JSON_ARRAY;
    if (m_kind != JSON_ARRAY)
        return false;
    m_array.push_back(value);
    return true;
}

// Uses operator==, so an integer 1 is found in an array holding the double 1.0.
bool JsonValue::Contains(const JsonValue& value) const
{
    if (m_kind != JSON_ARRAY)
        return false;
    for (const JsonValue& element : m_array) {
        if (element == value)
            return true;
    }
    return false;
}

// A value that is no object lacks every key, giving 0, but an empty key list gives -1 for any
// kind.
int JsonValue::FindMissingKey(const std::vector<std::string>& keys) const
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (m_kind != JSON_OBJECT || m_object.find(keys[i]) == m_object.end())
            return static_cast<int>(i);
    }
    return -1;
}

bool JsonValue::operator==(const JsonValue& other) const
{
    if (m_kind != other.m_kind) {
        if (!IsNumeric() || !other.IsNumeric())
            return false;
        // The narrower side is widened to the wider kind: integer < float < double.
        const JsonValue& narrow = m_kind < other.m_kind ? *this : other;
        const JsonValue& wide = m_kind < other.m_kind ? other : *this;
        // The kinds differ, so beside a float the narrower side can only be an integer.
        if (wide.m_kind == JSON_FLOAT)
            return static_cast<float>(narrow.m_int) == wide.m_float;
        if (narrow.m_kind == JSON_INT)
            return static_cast<double>(narrow.m_int) == wide.m_double;
        return static_cast<double>(narrow.m_float) == wide.m_double;
    }
    // Containers compare element by element through this operator, so [1] equals [1.0].
    switch (m_kind) {
    case JSON_NULL:
        return true;
    case JSON_STRING:
        return m_string == other.m_string;
    case JSON_INT:
        return m_int == other.m_int;
    case JSON_FLOAT:
        return m_float == other.m_float;
    case JSON_DOUBLE:
        return m_double == other.m_double;
    case JSON_OBJECT:
        return m_object == other.m_object;
    case JSON_ARRAY:
        return m_array == other.m_array;
    case JSON_BOOL:
        return m_bool == other.m_bool;
    }
    return false;
}
