#pragma once
// A parsed stream, kept close to the wire: every record that carries an id becomes an
// object, member values and array items are values, and references stay ids until someone
// follows them. The record binding fills typed records from it; the dump tool prints it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "serial/nrbf_enums.h"

namespace ks::serial {

// The declared type of a member or of an array's items.
struct MemberType {
    BinaryType binaryType = BinaryType::OBJECT;
    PrimitiveType primitive = PrimitiveType::NONE;  // PRIMITIVE and PRIMITIVE_ARRAY
    std::string className;                          // SYSTEM_CLASS and CLASS
    std::int32_t libraryId = 0;                     // CLASS

    friend bool operator==(const MemberType&, const MemberType&) = default;
};

// Class metadata, written once per class and reused by ClassWithId.
struct ClassInfo {
    std::string name;
    std::int32_t libraryId = 0;  // 0 for system classes
    bool system = false;
    bool typesFromRecord = false;  // false: member types came from elsewhere (or are unknown)
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // one per member
};

struct Value {
    enum class Kind : std::uint8_t {
        NULL_VALUE,  // null object, string or array
        PRIMITIVE,   // raw or MemberPrimitiveTyped
        REFERENCE,   // an object by id: a reference, or an inline string or class record
        NULL_RUN,    // `count` consecutive nulls inside an array
    };

    Kind kind = Kind::NULL_VALUE;
    PrimitiveType primitive = PrimitiveType::NONE;
    union {
        std::int64_t i;       // Boolean (0/1), signed integers, TimeSpan ticks
        std::uint64_t u;      // unsigned integers, DateTime raw data, Char as a code point
        double d;             // Double
        float f;              // Single
        std::uint32_t text;   // Decimal: index of its text in Document::texts
        std::int32_t id;      // REFERENCE
        std::uint32_t count;  // NULL_RUN
    };

    Value() : i(0) {}
    static Value Null() { return Value(); }
    static Value Reference(std::int32_t objectId) {
        Value v;
        v.kind = Kind::REFERENCE;
        v.id = objectId;
        return v;
    }
    static Value NullRun(std::uint32_t n) {
        Value v;
        v.kind = Kind::NULL_RUN;
        v.count = n;
        return v;
    }

    // Integer primitives (and Boolean, Char) as a signed 64-bit number; false otherwise or
    // for a UInt64 that does not fit.
    bool AsInteger(std::int64_t& out) const;
    // Any numeric primitive as a double.
    bool AsDouble(double& out) const;
};

struct ArrayInfo {
    ArrayType type = ArrayType::SINGLE;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;  // only for the *Offset types
    MemberType element;                     // PRIMITIVE for ArraySinglePrimitive
    std::uint64_t total = 0;                // product of the lengths
};

struct Object {
    enum class Kind : std::uint8_t { CLASS, STRING, ARRAY };

    Kind kind = Kind::CLASS;
    RecordType record = RecordType::CLASS_WITH_MEMBERS_AND_TYPES;
    bool inlineValue = false;  // a class record written at a member's position (value type)
    std::int32_t id = 0;
    std::int32_t metadataId = 0;  // ClassWithId: the object whose class metadata it reuses
    std::uint32_t offset = 0;     // where its record starts
    std::uint32_t detail = 0;     // CLASS: Document::classes, STRING: texts, ARRAY: arrays
    std::uint32_t first = 0;      // its members or items in Document::values
    std::uint32_t count = 0;      // (an array's null runs count once here)
};

// One record as met on the wire, for the dump's record listing.
struct RecordLogEntry {
    std::uint32_t offset = 0;
    RecordType record = RecordType::OBJECT_NULL;
    std::int32_t id = 0;  // object or library id; the target of a MemberReference
    PrimitiveType primitive = PrimitiveType::NONE;  // MemberPrimitiveTyped
};

class Document {
  public:
    std::int32_t rootId = 0;
    std::int32_t headerId = 0;
    std::int32_t majorVersion = 0;
    std::int32_t minorVersion = 0;
    std::size_t streamEnd = 0;  // offset just past MessageEnd
    std::size_t inputSize = 0;

    std::vector<std::pair<std::int32_t, std::string>> libraries;  // in stream order
    std::vector<ClassInfo> classes;
    std::vector<Object> objects;  // in the order their records start
    std::vector<Value> values;
    std::vector<std::string> texts;
    std::vector<ArrayInfo> arrays;
    std::vector<RecordLogEntry> records;  // filled only when asked for

    const Object* Find(std::int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    std::span<const Value> ValuesOf(const Object& o) const {
        return std::span<const Value>(values).subspan(o.first, o.count);
    }
    const ClassInfo& ClassOf(const Object& o) const { return classes[o.detail]; }
    const ArrayInfo& ArrayOf(const Object& o) const { return arrays[o.detail]; }
    const std::string& TextOf(const Object& o) const { return texts[o.detail]; }
    // The library's name, or an empty view for an unknown id.
    std::string_view LibraryName(std::int32_t id) const;

    // Used while reading: the new object's index, or -1 when its id is already taken.
    std::int64_t AddObject(const Object& o);
    void Clear();

    void Reserve(std::size_t streamSize);

  private:
    // Ids are nearly dense in real streams, so most live in tables indexed by the id itself
    // (index + 1, 0 for none); far-off ids go to the map.
    std::vector<std::uint32_t> positive_;
    std::vector<std::uint32_t> negative_;
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

}  // namespace ks::serial
