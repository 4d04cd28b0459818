/*
 * Turns a parsed document into one ordered JSON object, whose keys print in the order they are set
 * here. DocumentToJson writes the header and libraries, then has a single TreePrinter walk the
 * object tree from the root, and last appends the logged records in stream order. The printer
 * calls itself through values, objects and arrays, and remembers the ids it has shown, so shared
 * objects and cycles end as "$ref" entries. Its output thus depends on the order of the walk.
 */
#include "nrbf_json.h"

#include <string>
#include <unordered_set>

namespace ks::serial {
namespace {

using Json = nlohmann::ordered_json;

// Deeper chains than this are printed as references; the dump stays finite and the
// printer's stack small whatever the stream holds.
constexpr int kMaxDepth = 200;
// Arrays longer than this print their null runs as {"$nulls": n}.
constexpr std::uint64_t kExpandNullsUpTo = 65536;

// Encodes one code point as one to four bytes by its size. For example 0xE9 is under 0x800, so it
// gives 0xC0 | 3 = 0xC3 and then 0x80 | 0x29 = 0xA9. A surrogate value would give three bytes that
// are not valid UTF-8, which is left to the printer's replace handler.
std::string Utf8(std::uint64_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Strings from a stream need not be valid UTF-8: print with error_handler_t::replace.
Json Text(const std::string& s) {
    return Json(s);
}

// Gives an array whose first entry is the kind of type; a second entry follows only for kinds that
// need more to be identified, namely a primitive type or a class.
Json MemberTypeJson(const MemberType& t) {
    Json j = Json::array({std::string(BinaryTypeName(t.binaryType))});
    switch (t.binaryType) {
        case BinaryType::PRIMITIVE:
        case BinaryType::PRIMITIVE_ARRAY:
            j.push_back(PrimitiveTypeName(t.primitive));
            break;
        case BinaryType::SYSTEM_CLASS:
            j.push_back(Text(t.className));
            break;
        case BinaryType::CLASS:
            j.push_back(Json{{"TypeName", Text(t.className)}, {"LibraryId", t.libraryId}});
            break;
        default:
            break;
    }
    return j;
}

// Holds the document by reference, so the document must outlive the printer. Use one printer for a
// whole tree, since shown_ is what keeps an object from being printed twice.
class TreePrinter {
  public:
    explicit TreePrinter(const Document& doc) : doc_(doc) {}

    Json ValueJson(const Value& v, int depth) {
        switch (v.kind) {
            case Value::Kind::NULL_VALUE:
                return nullptr;
            case Value::Kind::NULL_RUN:
                // One such value stands for v.count nulls in a row; ArrayJson expands it itself
                // when the array is short enough.
                return Json{{"$nulls", v.count}};
            case Value::Kind::PRIMITIVE:
                return PrimitiveJson(v);
            case Value::Kind::REFERENCE: {
                const Object* o = doc_.Find(v.id);
                // An id with no object is printed and marked, so a damaged stream can still be
                // dumped.
                if (!o) return Json{{"$ref", v.id}, {"$missing", true}};
                // Strings are handled before the shown_ test, so their text is repeated at each
                // use and not replaced by a "$ref".
                if (o->kind == Object::Kind::STRING) return Text(doc_.TextOf(*o));
                // Each object in full once; a reference may also point at a value record
                // already shown in place.
                if (shown_.count(o->id) || depth > kMaxDepth) return Json{{"$ref", o->id}};
                // Depth grows only when a reference is followed. An object cut off by the depth
                // limit is not marked as shown, so a shorter path met later in the walk can still
                // print it in full.
                return ObjectJson(*o, depth + 1);
            }
        }
        return nullptr;
    }

    Json ObjectJson(const Object& o, int depth) {
        // Marked before its members are visited: a member that leads back here then finds the id
        // and prints a reference instead of recursing without end.
        shown_.insert(o.id);
        if (o.kind == Object::Kind::STRING) return Text(doc_.TextOf(o));
        if (o.kind == Object::Kind::ARRAY) return ArrayJson(o, depth);
        const ClassInfo& ci = doc_.ClassOf(o);
        Json j;
        j["$id"] = o.id;
        j["$class"] = Text(ci.name);
        j["$record"] = RecordTypeName(o.record);
        // This record kind carries no member names of its own but reuses the layout of an earlier
        // object, whose id is given here.
        if (o.record == RecordType::CLASS_WITH_ID) j["$metadata_id"] = o.metadataId;
        if (!ci.system) {
            j["$library"] = Text(std::string(doc_.LibraryName(ci.libraryId)));
        } else if (o.record != RecordType::CLASS_WITH_ID) {
            j["$library"] = nullptr;
        }
        // Only these two record kinds carry member types in the stream, so only they print them.
        // The loop below expects memberTypes to be as long as memberNames.
        const bool typed = o.record == RecordType::CLASS_WITH_MEMBERS_AND_TYPES ||
                           o.record == RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES;
        if (typed) {
            Json types = Json::object();
            for (std::size_t k = 0; k < ci.memberNames.size(); ++k) {
                types[ci.memberNames[k]] = MemberTypeJson(ci.memberTypes[k]);
            }
            j["$member_types"] = std::move(types);
        }
        Json members = Json::object();
        const auto values = doc_.ValuesOf(o);
        // Stops at the shorter of the two lists, so an object with fewer values than names prints
        // the members it has.
        for (std::size_t k = 0; k < ci.memberNames.size() && k < values.size(); ++k) {
            members[ci.memberNames[k]] = ValueJson(values[k], depth);
        }
        j["$members"] = std::move(members);
        return j;
    }

  private:
    // The primitive type decides which field of the value is read: i for signed integers and
    // booleans, u for unsigned ones, f or d for floating point.
    Json PrimitiveJson(const Value& v) {
        switch (v.primitive) {
            case PrimitiveType::BOOLEAN:
                return v.i != 0;
            case PrimitiveType::SBYTE:
            case PrimitiveType::INT16:
            case PrimitiveType::INT32:
            case PrimitiveType::INT64:
            // Time spans, and dates further down, are printed as the raw stored integer and not
            // converted to a readable time.
            case PrimitiveType::TIMESPAN:
                return v.i;
            case PrimitiveType::BYTE:
            case PrimitiveType::UINT16:
            case PrimitiveType::UINT32:
            case PrimitiveType::UINT64:
            case PrimitiveType::DATETIME:
                return v.u;
            case PrimitiveType::SINGLE:
                // Widening is exact, so the JSON shows the float's true value: 0.1f prints as
                // 0.10000000149011612.
                return static_cast<double>(v.f);
            case PrimitiveType::DOUBLE:
                return v.d;
            case PrimitiveType::CHAR:
                return Text(Utf8(v.u));
            // The value holds an index into the document's texts; printing the decimal as text
            // keeps digits that a double would lose.
            case PrimitiveType::DECIMAL:
                return Text(doc_.texts[v.text]);
            default:
                return nullptr;
        }
    }

    Json ArrayJson(const Object& o, int depth) {
        const ArrayInfo& info = doc_.ArrayOf(o);
        Json j;
        j["$id"] = o.id;
        j["$array"] = RecordTypeName(o.record);
        if (o.record == RecordType::BINARY_ARRAY) {
            j["$array_type"] = ArrayTypeName(info.type);
        }
        // These two record kinds state an element type, shown as the kind alone or, for
        // primitives, as kind and primitive type joined by a colon.
        if (o.record == RecordType::BINARY_ARRAY ||
            o.record == RecordType::ARRAY_SINGLE_PRIMITIVE) {
            std::string element(BinaryTypeName(info.element.binaryType));
            if (info.element.binaryType == BinaryType::PRIMITIVE ||
                info.element.binaryType == BinaryType::PRIMITIVE_ARRAY) {
                element += ":" + std::string(PrimitiveTypeName(info.element.primitive));
            }
            j["$element"] = element;
        }
        j["$lengths"] = info.lengths;
        if (!info.lowerBounds.empty()) j["$lower_bounds"] = info.lowerBounds;
        Json items = Json::array();
        // The test is on the array's whole length, not on one run: 65536 elements are still
        // expanded, while at 65537 each run becomes a single entry and "$items" has fewer entries
        // than the array has elements.
        const bool expand = info.total <= kExpandNullsUpTo;
        for (const Value& v : doc_.ValuesOf(o)) {
            if (v.kind == Value::Kind::NULL_RUN && expand) {
                for (std::uint32_t k = 0; k < v.count; ++k) items.push_back(nullptr);
            } else {
                items.push_back(ValueJson(v, depth));
            }
        }
        j["$items"] = std::move(items);
        return j;
    }

    const Document& doc_;
    std::unordered_set<std::int32_t> shown_;
};

// Describes one logged record by its offset, its kind and the one detail that kind has. References
// give the id they point to under another key, so it is not mistaken for the record's own id.
Json RecordEntry(const RecordLogEntry& e) {
    Json j;
    j["offset"] = e.offset;
    j["record"] = RecordTypeName(e.record);
    switch (e.record) {
        case RecordType::MEMBER_REFERENCE:
            j["IdRef"] = e.id;
            break;
        case RecordType::MEMBER_PRIMITIVE_TYPED:
            j["PrimitiveType"] = PrimitiveTypeName(e.primitive);
            break;
        // Null records have neither an id nor a target, so offset and kind are enough.
        case RecordType::OBJECT_NULL:
        case RecordType::OBJECT_NULL_MULTIPLE:
        case RecordType::OBJECT_NULL_MULTIPLE_256:
            break;
        default:
            j["id"] = e.id;
            break;
    }
    return j;
}

}  // namespace

nlohmann::ordered_json DocumentToJson(const Document& doc, std::string_view fileName) {
    Json j;
    j["file"] = std::string(fileName);
    j["header"] = Json{{"RootId", doc.rootId},
                       {"HeaderId", doc.headerId},
                       {"MajorVersion", doc.majorVersion},
                       {"MinorVersion", doc.minorVersion}};
    Json libraries = Json::object();
    for (const auto& [id, name] : doc.libraries) libraries[std::to_string(id)] = Text(name);
    j["libraries"] = std::move(libraries);
    TreePrinter printer(doc);
    const Object* root = doc.Root();
    // The root counts as depth 0. A document without one still gets its header and record list,
    // with null here.
    j["root"] = root ? printer.ObjectJson(*root, 0) : Json(nullptr);
    j["stream_end_offset"] = doc.streamEnd;
    j["file_size"] = doc.inputSize;
    // Expects streamEnd not to exceed inputSize. A 100-byte file whose stream ends at offset 96
    // gives 4.
    j["trailing_bytes_after_MessageEnd"] = doc.inputSize - doc.streamEnd;
    j["object_count"] = doc.objects.size();
    Json records = Json::array();
    for (const auto& e : doc.records) records.push_back(RecordEntry(e));
    j["records"] = std::move(records);
    return j;
}

}  // namespace ks::serial
