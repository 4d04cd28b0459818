#include "serial/nrbf_document.h"

#include <limits>

namespace ks::serial {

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
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &objects[it->second];
}

std::string_view Document::LibraryName(std::int32_t id) const {
    for (const auto& [libId, name] : libraries) {
        if (libId == id) return name;
    }
    return {};
}

std::int64_t Document::AddObject(const Object& o) {
    const auto index = static_cast<std::uint32_t>(objects.size());
    if (!byId_.emplace(o.id, index).second) return -1;
    objects.push_back(o);
    return index;
}

void Document::Clear() {
    *this = Document();
}

}  // namespace ks::serial
