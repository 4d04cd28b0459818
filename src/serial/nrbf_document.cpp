/*
 * Converts parsed primitives to plain numbers and keeps the document's objects reachable by id.
 * AddObject appends an object and records its index, in a table for ids near zero or in a map for
 * distant ones; Find follows that index back. Objects live in a vector, so a pointer from Find may
 * dangle after the next AddObject.
 */
#include "serial/nrbf_document.h"

#include <algorithm>
#include <limits>

namespace ks::serial {

// The primitive type decides which union member was written, so signed kinds read i and unsigned
// ones u. TimeSpan and DateTime are refused although they hold 64-bit numbers. On false, out is
// left alone.
bool Value::AsInteger(std::int64_t& out) const {
    if (kind != Kind::PRIMITIVE) return false;
    switch (primitive) {
        case PrimitiveType::BOOLEAN:
        case PrimitiveType::SBYTE:
        case PrimitiveType::INT16:
        case PrimitiveType::INT32:
        case PrimitiveType::INT64:
            out = i;
            return true;
        case PrimitiveType::BYTE:
        case PrimitiveType::CHAR:
        case PrimitiveType::UINT16:
        case PrimitiveType::UINT32:
        case PrimitiveType::UINT64:
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return false;
            }
            out = static_cast<std::int64_t>(u);
            return true;
        default:
            return false;
    }
}

bool Value::AsDouble(double& out) const {
    if (kind != Kind::PRIMITIVE) return false;
    switch (primitive) {
        case PrimitiveType::SINGLE:
            out = f;
            return true;
        case PrimitiveType::DOUBLE:
            out = d;
            return true;
        // Handled here because AsInteger refuses values above the signed maximum. Whole numbers
        // beyond 2^53 may be rounded.
        case PrimitiveType::UINT64:
            out = static_cast<double>(u);
            return true;
        default: {
            std::int64_t n = 0;
            if (!AsInteger(n)) return false;
            out = static_cast<double>(n);
            return true;
        }
    }
}

const Object* Document::Find(std::int32_t id) const {
    const std::vector<std::uint32_t>& table = id >= 0 ? positive_ : negative_;
    // Widened before negating, since the lowest 32-bit id has no positive counterpart in 32 bits.
    const std::uint64_t slot = id >= 0 ? static_cast<std::uint64_t>(id)
                                       : static_cast<std::uint64_t>(-static_cast<std::int64_t>(id));
    if (slot < table.size()) {
        const std::uint32_t entry = table[slot];
        return entry == 0 ? nullptr : &objects[entry - 1];
    }
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : &objects[it->second];
}

// The view points into the stored string, so it holds only while libraries is unchanged.
std::string_view Document::LibraryName(std::int32_t id) const {
    for (const auto& [libId, name] : libraries) {
        if (libId == id) return name;
    }
    return {};
}

std::int64_t Document::AddObject(const Object& o) {
    // Taken before the push, when the size is the index the new object will get.
    const auto index = static_cast<std::uint32_t>(objects.size());
    if (Find(o.id)) return -1;
    std::vector<std::uint32_t>& table = o.id >= 0 ? positive_ : negative_;
    const std::uint64_t slot = o.id >= 0
                                   ? static_cast<std::uint64_t>(o.id)
                                   : static_cast<std::uint64_t>(-static_cast<std::int64_t>(o.id));
    // The tables grow only as far as the objects read so far can justify.
    if (slot < table.size() || slot <= 4 * (objects.size() + 256)) {
        // Doubling keeps steadily rising ids from resizing on each call: a table of 1025 entries
        // asked for slot 1100 grows to 2050.
        if (slot >= table.size()) table.resize(std::max<std::uint64_t>(slot + 1, 2 * table.size()));
        table[slot] = index + 1;
    } else {
        // With no objects yet the limit is slot 1024, so a first id of 1000000 lands here instead
        // of costing a table of about 4 MB. The map holds the plain index, without the table's +
        // 1.
        sparse_.emplace(o.id, index);
    }
    objects.push_back(o);
    return index;
}

void Document::Reserve(std::size_t streamSize) {
    // Rough shares of a typical stream; only a hint, never a limit.
    objects.reserve(streamSize / 32);
    // A stream of 32000 bytes reserves 1000 objects, 8000 values and 2000 id slots.
    values.reserve(streamSize / 4);
    positive_.reserve(streamSize / 16);
}

// Replaces the private id tables along with the public fields, so no old id can lead into the
// emptied objects. Call Reserve after this, not before.
void Document::Clear() {
    *this = Document();
}

}  // namespace ks::serial
