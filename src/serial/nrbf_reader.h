#pragma once
// Reads a .NET binary serialization stream into a Document. Everything is checked against
// the bytes that are left: a truncated, oversized or malformed stream gives an error naming
// the offset and the fault, never a crash or an allocation the input cannot pay for.
// Reading stops at the end-of-stream record; bytes after it are ignored.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "serial/nrbf_document.h"

namespace ks::serial {

struct ReadError {
    std::size_t offset = 0;
    std::string fault;

    std::string ToString() const;  // "offset 123: fault"
};

// Member types for class records written without them (ClassWithMembers,
// SystemClassWithMembers), when the stream itself has no typed record of that class.
class TypeOracle {
  public:
    virtual ~TypeOracle() = default;
    virtual bool MemberTypes(std::string_view className,
                             const std::vector<std::string>& memberNames,
                             std::vector<MemberType>& out) const = 0;
};

struct ReadOptions {
    bool logRecords = false;  // fill Document::records
    const TypeOracle* oracle = nullptr;
};

// Nested value records (structs, enums written in place) deeper than this are refused.
inline constexpr int kMaxNesting = 64;

bool ReadNrbf(std::span<const std::uint8_t> bytes, Document& doc, ReadError* error,
              const ReadOptions& options = {});

}  // namespace ks::serial
