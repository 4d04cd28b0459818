#pragma once
// The numbering the .NET binary format uses for record kinds, member types, primitive types
// and array shapes, with the names the dumps print.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ks::serial {

enum class RecordType : std::uint8_t {
    SERIALIZED_STREAM_HEADER = 0,
    CLASS_WITH_ID = 1,
    SYSTEM_CLASS_WITH_MEMBERS = 2,
    CLASS_WITH_MEMBERS = 3,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    BINARY_OBJECT_STRING = 6,
    BINARY_ARRAY = 7,
    MEMBER_PRIMITIVE_TYPED = 8,
    MEMBER_REFERENCE = 9,
    OBJECT_NULL = 10,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
    OBJECT_NULL_MULTIPLE_256 = 13,
    OBJECT_NULL_MULTIPLE = 14,
    ARRAY_SINGLE_PRIMITIVE = 15,
    ARRAY_SINGLE_OBJECT = 16,
    ARRAY_SINGLE_STRING = 17,
    METHOD_CALL = 21,
    METHOD_RETURN = 22,
};

enum class BinaryType : std::uint8_t {
    PRIMITIVE = 0,
    STRING = 1,
    OBJECT = 2,
    SYSTEM_CLASS = 3,
    CLASS = 4,
    OBJECT_ARRAY = 5,
    STRING_ARRAY = 6,
    PRIMITIVE_ARRAY = 7,
};

enum class PrimitiveType : std::uint8_t {
    NONE = 0,  // not a primitive (placeholder in member types that need none)
    BOOLEAN = 1,
    BYTE = 2,
    CHAR = 3,
    DECIMAL = 5,
    DOUBLE = 6,
    INT16 = 7,
    INT32 = 8,
    INT64 = 9,
    SBYTE = 10,
    SINGLE = 11,
    TIMESPAN = 12,
    DATETIME = 13,
    UINT16 = 14,
    UINT32 = 15,
    UINT64 = 16,
    NULL_TYPE = 17,
    STRING = 18,
};

enum class ArrayType : std::uint8_t {
    SINGLE = 0,
    JAGGED = 1,
    RECTANGULAR = 2,
    SINGLE_OFFSET = 3,
    JAGGED_OFFSET = 4,
    RECTANGULAR_OFFSET = 5,
};

std::string_view RecordTypeName(RecordType t);        // "ClassWithMembersAndTypes", ...
std::string_view BinaryTypeName(BinaryType t);        // "Primitive", "SystemClass", ...
std::string_view PrimitiveTypeName(PrimitiveType t);  // "Int32", "Boolean", ...
std::string_view ArrayTypeName(ArrayType t);          // "Single", "Rectangular", ...

// A primitive a value or array item may hold (not Null or String, not the unused 4).
bool IsValuePrimitive(std::uint8_t code);
// Fixed width on the wire; 0 for Char and Decimal, whose width varies.
std::size_t PrimitiveWidth(PrimitiveType t);

}  // namespace ks::serial
