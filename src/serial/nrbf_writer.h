#pragma once
// Writes the records of a .NET binary serialization stream. It knows the wire layout only;
// which records to write, and in which order, is the record encoder's business.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "serial/nrbf_document.h"
#include "serial/nrbf_enums.h"

namespace ks::serial {

// A class's metadata as written in its first record. Member types of kind CLASS are written
// with the library id given to ClassRecord (we only ever name classes of our own library),
// also in a system class, whose record itself carries no library id.
struct ClassShape {
    std::string name;
    bool system = false;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

class NrbfWriter {
  public:
    std::vector<std::uint8_t>& bytes() { return out_; }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

    void U8(std::uint8_t v) { out_.push_back(v); }
    void I32(std::int32_t v);
    void F32(float v);
    void Bool(bool v) { out_.push_back(v ? 1 : 0); }
    void String(std::string_view s);  // length-prefixed UTF-8

    void Header(std::int32_t rootId, std::int32_t headerId = -1);
    void Library(std::int32_t id, std::string_view name);
    // ClassWithMembersAndTypes, or SystemClassWithMembersAndTypes for a system shape.
    void ClassRecord(std::int32_t id, const ClassShape& shape, std::int32_t libraryId);
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    void ObjectString(std::int32_t id, std::string_view text);
    void Reference(std::int32_t id);
    void Null();
    // `n` nulls in an array: one ObjectNull, or the short or long multiple-null record.
    void Nulls(std::uint32_t n);
    void ArraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type);
    void ArraySingleString(std::int32_t id, std::int32_t length);
    void ArraySingleObject(std::int32_t id, std::int32_t length);
    // A boxed primitive where an object is expected; the raw value follows (I32, F32, Bool).
    void MemberPrimitiveTyped(PrimitiveType type);
    // A single-dimension BinaryArray whose items are instances of a class of our library.
    void ClassArray(std::int32_t id, std::int32_t length, std::string_view className,
                    std::int32_t libraryId);
    void MessageEnd() { U8(static_cast<std::uint8_t>(RecordType::MESSAGE_END)); }

  private:
    void Record(RecordType t) { U8(static_cast<std::uint8_t>(t)); }

    std::vector<std::uint8_t> out_;
};

}  // namespace ks::serial
