/*
 * Builds a .NET binary serialization stream by appending records to one byte buffer. Each method
 * writes only the fields of its own record, so the caller must follow a class or array record with
 * exactly the values it announces. Ids, lengths and the order of records are written as given,
 * without checks.
 */
#include "serial/nrbf_writer.h"

#include <bit>
#include <cstring>

namespace ks::serial {

// I32 copies the integer's bytes as they lie in memory, which is the stream's byte order only on
// such a machine.
static_assert(std::endian::native == std::endian::little, "the writer assumes little-endian");

void NrbfWriter::I32(std::int32_t v) {
    const std::size_t at = out_.size();
    out_.resize(at + 4);
    std::memcpy(out_.data() + at, &v, 4);
}

// Passes the float's bit pattern through I32 unchanged; no numeric conversion takes place.
void NrbfWriter::F32(float v) {
    std::uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    I32(static_cast<std::int32_t>(u));
}

// The byte length goes first, seven bits at a time from the low end, with the top bit set while
// more follow. Length 300 becomes AC 02. The loop runs at least once, so an empty string still
// writes a 0 byte.
void NrbfWriter::String(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n != 0) b |= 0x80;
        out_.push_back(b);
    } while (n != 0);
    out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfWriter::Header(std::int32_t rootId, std::int32_t headerId) {
    Record(RecordType::SERIALIZED_STREAM_HEADER);
    I32(rootId);
    I32(headerId);
    // Version 1.0, the only one the reader accepts.
    I32(1);
    I32(0);
}

void NrbfWriter::Library(std::int32_t id, std::string_view name) {
    Record(RecordType::BINARY_LIBRARY);
    I32(id);
    String(name);
}

// The count comes from memberNames, so memberTypes must have the same length. The one libraryId
// serves both the class itself and any member of type CLASS.
void NrbfWriter::ClassRecord(std::int32_t id, const ClassShape& shape, std::int32_t libraryId) {
    Record(shape.system ? RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES
                        : RecordType::CLASS_WITH_MEMBERS_AND_TYPES);
    I32(id);
    String(shape.name);
    I32(static_cast<std::int32_t>(shape.memberNames.size()));
    for (const auto& name : shape.memberNames) String(name);
    // All the type bytes first, then the extra information of those that need it.
    for (const auto& t : shape.memberTypes) U8(static_cast<std::uint8_t>(t.binaryType));
    for (const auto& t : shape.memberTypes) {
        switch (t.binaryType) {
            case BinaryType::PRIMITIVE:
            case BinaryType::PRIMITIVE_ARRAY:
                U8(static_cast<std::uint8_t>(t.primitive));
                break;
            case BinaryType::SYSTEM_CLASS:
                String(t.className);
                break;
            case BinaryType::CLASS:
                String(t.className);
                I32(libraryId);
                break;
            default:
                break;
        }
    }
    if (!shape.system) I32(libraryId);
}

// The metadata id is the id of an object already written with a full class record, whose member
// layout this one repeats.
void NrbfWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Record(RecordType::CLASS_WITH_ID);
    I32(id);
    I32(metadataId);
}

void NrbfWriter::ObjectString(std::int32_t id, std::string_view text) {
    Record(RecordType::BINARY_OBJECT_STRING);
    I32(id);
    String(text);
}

void NrbfWriter::Reference(std::int32_t id) {
    Record(RecordType::MEMBER_REFERENCE);
    I32(id);
}

void NrbfWriter::Null() {
    Record(RecordType::OBJECT_NULL);
}

// Picks the shortest form: 1 byte for a single null, 2 bytes up to 255, 5 bytes from 256. Zero
// writes nothing, as the reader refuses an empty run.
void NrbfWriter::Nulls(std::uint32_t n) {
    if (n == 0) return;
    if (n == 1) {
        Null();
    } else if (n < 256) {
        Record(RecordType::OBJECT_NULL_MULTIPLE_256);
        U8(static_cast<std::uint8_t>(n));
    } else {
        Record(RecordType::OBJECT_NULL_MULTIPLE);
        I32(static_cast<std::int32_t>(n));
    }
}

void NrbfWriter::ArraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type) {
    Record(RecordType::ARRAY_SINGLE_PRIMITIVE);
    I32(id);
    I32(length);
    U8(static_cast<std::uint8_t>(type));
}

void NrbfWriter::ArraySingleString(std::int32_t id, std::int32_t length) {
    Record(RecordType::ARRAY_SINGLE_STRING);
    I32(id);
    I32(length);
}

void NrbfWriter::ArraySingleObject(std::int32_t id, std::int32_t length) {
    Record(RecordType::ARRAY_SINGLE_OBJECT);
    I32(id);
    I32(length);
}

// The raw value has to follow directly.
void NrbfWriter::MemberPrimitiveTyped(PrimitiveType type) {
    Record(RecordType::MEMBER_PRIMITIVE_TYPED);
    U8(static_cast<std::uint8_t>(type));
}

void NrbfWriter::ClassArray(std::int32_t id, std::int32_t length, std::string_view className,
                            std::int32_t libraryId) {
    Record(RecordType::BINARY_ARRAY);
    I32(id);
    U8(static_cast<std::uint8_t>(ArrayType::SINGLE));
    // Rank 1, so a single length follows.
    I32(1);
    I32(length);
    U8(static_cast<std::uint8_t>(BinaryType::CLASS));
    String(className);
    I32(libraryId);
}

}  // namespace ks::serial
