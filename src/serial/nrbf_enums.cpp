/*
 * Gives printable names for the format's record, binary, primitive and array types, and answers
 * two questions about primitives: whether a raw code may stand for a value, and how many bytes a
 * value takes. The functions share no state and can be called in any order. The names are string
 * literals, so the returned views stay valid for the whole run. A reader would check a raw code
 * with IsValuePrimitive before casting it, then use PrimitiveWidth to size what follows.
 */
#include "serial/nrbf_enums.h"

namespace ks::serial {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new record type that lacks a name here.
std::string_view RecordTypeName(RecordType t) {
    switch (t) {
        case RecordType::SERIALIZED_STREAM_HEADER:
            return "SerializedStreamHeader";
        case RecordType::CLASS_WITH_ID:
            return "ClassWithId";
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS:
            return "SystemClassWithMembers";
        case RecordType::CLASS_WITH_MEMBERS:
            return "ClassWithMembers";
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
            return "SystemClassWithMembersAndTypes";
        case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
            return "ClassWithMembersAndTypes";
        case RecordType::BINARY_OBJECT_STRING:
            return "BinaryObjectString";
        case RecordType::BINARY_ARRAY:
            return "BinaryArray";
        case RecordType::MEMBER_PRIMITIVE_TYPED:
            return "MemberPrimitiveTyped";
        case RecordType::MEMBER_REFERENCE:
            return "MemberReference";
        case RecordType::OBJECT_NULL:
            return "ObjectNull";
        case RecordType::MESSAGE_END:
            return "MessageEnd";
        case RecordType::BINARY_LIBRARY:
            return "BinaryLibrary";
        case RecordType::OBJECT_NULL_MULTIPLE_256:
            return "ObjectNullMultiple256";
        case RecordType::OBJECT_NULL_MULTIPLE:
            return "ObjectNullMultiple";
        case RecordType::ARRAY_SINGLE_PRIMITIVE:
            return "ArraySinglePrimitive";
        case RecordType::ARRAY_SINGLE_OBJECT:
            return "ArraySingleObject";
        case RecordType::ARRAY_SINGLE_STRING:
            return "ArraySingleString";
        case RecordType::METHOD_CALL:
            return "MethodCall";
        case RecordType::METHOD_RETURN:
            return "MethodReturn";
    }
    // Reached when a byte was cast to the enum without matching an enumerator; such a value still
    // prints instead of running off the end of the function.
    return "Unknown";
}

// These name the declared type of a member or of an array's items. "String" is also a primitive
// type's name, so printed output needs its context to tell the two apart.
std::string_view BinaryTypeName(BinaryType t) {
    switch (t) {
        case BinaryType::PRIMITIVE:
            return "Primitive";
        case BinaryType::STRING:
            return "String";
        case BinaryType::OBJECT:
            return "Object";
        case BinaryType::SYSTEM_CLASS:
            return "SystemClass";
        case BinaryType::CLASS:
            return "Class";
        case BinaryType::OBJECT_ARRAY:
            return "ObjectArray";
        case BinaryType::STRING_ARRAY:
            return "StringArray";
        case BinaryType::PRIMITIVE_ARRAY:
            return "PrimitiveArray";
    }
    return "Unknown";
}

// Covers NONE, NULL_TYPE and STRING too, though they have no width in PrimitiveWidth: a name here
// does not mean that a value of fixed size can be read.
std::string_view PrimitiveTypeName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::NONE:
            return "None";
        case PrimitiveType::BOOLEAN:
            return "Boolean";
        case PrimitiveType::BYTE:
            return "Byte";
        case PrimitiveType::CHAR:
            return "Char";
        case PrimitiveType::DECIMAL:
            return "Decimal";
        case PrimitiveType::DOUBLE:
            return "Double";
        case PrimitiveType::INT16:
            return "Int16";
        case PrimitiveType::INT32:
            return "Int32";
        case PrimitiveType::INT64:
            return "Int64";
        case PrimitiveType::SBYTE:
            return "SByte";
        case PrimitiveType::SINGLE:
            return "Single";
        case PrimitiveType::TIMESPAN:
            return "TimeSpan";
        case PrimitiveType::DATETIME:
            return "DateTime";
        case PrimitiveType::UINT16:
            return "UInt16";
        case PrimitiveType::UINT32:
            return "UInt32";
        case PrimitiveType::UINT64:
            return "UInt64";
        // The enumerator carries a suffix because NULL is a standard macro; the printed name does
        // without it.
        case PrimitiveType::NULL_TYPE:
            return "Null";
        case PrimitiveType::STRING:
            return "String";
    }
    return "Unknown";
}

// The three Offset kinds are the ones whose ArrayInfo also carries lower bounds. "Single" here is
// an array shape, while PrimitiveTypeName uses the same word for the 4-byte float.
std::string_view ArrayTypeName(ArrayType t) {
    switch (t) {
        case ArrayType::SINGLE:
            return "Single";
        case ArrayType::JAGGED:
            return "Jagged";
        case ArrayType::RECTANGULAR:
            return "Rectangular";
        case ArrayType::SINGLE_OFFSET:
            return "SingleOffset";
        case ArrayType::JAGGED_OFFSET:
            return "JaggedOffset";
        case ArrayType::RECTANGULAR_OFFSET:
            return "RectangularOffset";
    }
    return "Unknown";
}

// Takes the raw byte and not the enum, so it can be asked before the cast. Accepts 1 to 3 and 5 to
// 16; 0, 4, 17 and above are refused.
bool IsValuePrimitive(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

// The bytes one value takes on the wire, for types whose size does not depend on the value: ten
// INT32 items take 10 * 4 = 40 bytes.
std::size_t PrimitiveWidth(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::BOOLEAN:
        case PrimitiveType::BYTE:
        case PrimitiveType::SBYTE:
            return 1;
        case PrimitiveType::INT16:
        case PrimitiveType::UINT16:
            return 2;
        case PrimitiveType::INT32:
        case PrimitiveType::UINT32:
        case PrimitiveType::SINGLE:
            return 4;
        case PrimitiveType::INT64:
        case PrimitiveType::UINT64:
        case PrimitiveType::DOUBLE:
        // Both are held as a single 64-bit number in Value, so they are as wide as INT64.
        case PrimitiveType::TIMESPAN:
        case PrimitiveType::DATETIME:
            return 8;
        // Zero means no fixed width, not an empty value. CHAR ends up here because its UTF-8 form
        // takes 1 to 4 bytes, and DECIMAL because it is kept as text. Callers must test for 0
        // before they divide by the width or multiply a count by it.
        default:
            return 0;
    }
}

}  // namespace ks::serial
