#pragma once
// Entry points for the persisted records: one stream per record, in the .NET binary
// serialization format, so every file and packaged record of the game reads the same way.
//
//   ks::serial::Bytes bytes = ks::serial::Encode(level);
//   Level level;
//   std::string error;
//   if (!ks::serial::Decode(bytes, level, &error)) { ... error names the offset and fault ... }
//
// Decode fills the record by member name. A member the stream lacks stays empty (null list,
// null array, null string, zero) so the record's own repair step can fill it in; a member the
// record does not know is skipped. Bytes after the end-of-stream record are ignored. On
// failure `out` is left untouched.
//
// Both are defined for every record class (each record's .cpp instantiates them); using
// them with another type fails at link time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ks::serial {

using Bytes = std::vector<std::uint8_t>;

template <class T>
Bytes Encode(const T& record);

template <class T>
bool Decode(std::span<const std::uint8_t> bytes, T& out, std::string* error = nullptr);

// Field-by-field comparison that follows references (two records holding equal but distinct
// cards compare equal), for tests and for code that wants to know whether a save changed.
template <class T>
bool DeepEqual(const T& a, const T& b);

}  // namespace ks::serial
