/*
 * Parses a .NET binary serialization stream in one forward pass and fills the Document's flat
 * tables of objects, classes, arrays, values and texts. ReadNrbf clears the document and runs a
 * Reader, which checks the header and then takes top-level records until the end record.
 * ReadRecord dispatches on the type byte, and class and array readers come back to it through
 * Member for values nested inside them. Each nesting level gathers its values in its own scratch
 * buffer, so that an object's values end up side by side in the document. Faults unwind as
 * exceptions to ReadNrbf, which turns them into a ReadError.
 */
#include "serial/nrbf_reader.h"

#include "serial/byte_cursor.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace ks::serial {

std::string ReadError::ToString() const {
    return "offset " + std::to_string(offset) + ": " + fault;
}

namespace {

// Where a record stands. TOP rules out records that only make sense as a value in a slot; MEMBER
// and ITEM differ only in that nulls are logged for members and not for array items.
enum class Context { TOP, MEMBER, ITEM };

using detail::ByteCursor;
using detail::Fault;

// State for one pass over one stream. Depth, collected references and the class index are not
// reset between runs, so a new Reader is made for each stream.
class Reader : private ByteCursor {
  public:
    Reader(std::span<const std::uint8_t> bytes, Document& doc, const ReadOptions& options)
        : ByteCursor(bytes), doc_(doc), options_(options) {}

    // The header has to come first, and the checks on references and the root have to come last,
    // because both may name objects that appear late in the stream.
    void Run() {
        doc_.inputSize = bytes_.size();
        doc_.Reserve(bytes_.size());
        ReadHeader();
        while (true) {
            const std::size_t at = pos_;
            const std::uint8_t type = U8();
            // The end record is accepted only here, between top-level records. ReadRecord treats
            // it as a fault, so a stream cannot end halfway through a class or array.
            if (type == static_cast<std::uint8_t>(RecordType::MESSAGE_END)) break;
            // The returned value is dropped: a top-level object has already been added to the
            // document under its id, and that is how others reach it.
            ReadRecord(type, at, Context::TOP);
        }
        // Position just past the end record, which is less than inputSize when other bytes follow
        // the stream.
        doc_.streamEnd = pos_;
        // A member may refer to an object that is only written further on, so references can be
        // resolved only once all records are in. The saved offset lets the error point at the
        // reference itself.
        for (const auto& [id, at] : references_) {
            if (!doc_.Find(id))
                Fail(at, "reference to object " + std::to_string(id) +
                             ", which the stream does not hold");
        }
        if (!doc_.Root()) {
            Fail(pos_, "the root object " + std::to_string(doc_.rootId) + " is not in the stream");
        }
    }

  private:
    void ReadHeader() {
        const std::uint8_t type = U8("the stream header");
        if (type != static_cast<std::uint8_t>(RecordType::SERIALIZED_STREAM_HEADER)) {
            Fail(0, "not a serialization stream: it starts with record type " +
                        std::to_string(type) + " instead of the header");
        }
        doc_.rootId = I32("the root id");
        doc_.headerId = I32("the header id");
        doc_.majorVersion = I32("the major version");
        doc_.minorVersion = I32("the minor version");
        if (doc_.majorVersion != 1 || doc_.minorVersion != 0) {
            // Offset 9 is where the major version starts: one type byte, then four bytes each for
            // the root id and the header id.
            Fail(9, "unsupported format version " + std::to_string(doc_.majorVersion) + "." +
                        std::to_string(doc_.minorVersion));
        }
    }

    void Log(std::size_t at, RecordType rt, std::int32_t id = 0,
             PrimitiveType p = PrimitiveType::NONE) {
        if (options_.logRecords) {
            doc_.records.push_back({static_cast<std::uint32_t>(at), rt, id, p});
        }
    }

    // One record at a member's or item's position (or at the top level). Inline class,
    // string and array records become objects and yield a reference to them.
    Value ReadRecord(std::uint8_t type, std::size_t at, Context ctx) {
        // A library record may come right before a member or item value without filling its slot,
        // so the loop goes on to the record behind it. Moving the offset along makes later errors
        // and log entries point at the value and not at the library.
        while (type == static_cast<std::uint8_t>(RecordType::BINARY_LIBRARY)) {
            ReadLibrary(at);
            if (ctx == Context::TOP) return Value::Null();
            at = pos_;
            type = U8();
        }
        const auto rt = static_cast<RecordType>(type);
        switch (rt) {
            case RecordType::CLASS_WITH_ID:
            case RecordType::SYSTEM_CLASS_WITH_MEMBERS:
            case RecordType::CLASS_WITH_MEMBERS:
            case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
            case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
                return Value::Reference(ReadClass(rt, at, ctx != Context::TOP));
            case RecordType::BINARY_OBJECT_STRING:
                return Value::Reference(ReadString(at));
            case RecordType::BINARY_ARRAY:
            case RecordType::ARRAY_SINGLE_PRIMITIVE:
            case RecordType::ARRAY_SINGLE_OBJECT:
            case RecordType::ARRAY_SINGLE_STRING:
                return Value::Reference(ReadArray(rt, at, ctx != Context::TOP));
            case RecordType::MEMBER_PRIMITIVE_TYPED: {
                // Leaving the switch leads to the shared failure at the end, which names the
                // record kind. The other value-only records below do the same.
                if (ctx == Context::TOP) break;
                const std::uint8_t code = U8("a primitive type");
                if (!IsValuePrimitive(code)) {
                    Fail(at + 1, "MemberPrimitiveTyped with invalid primitive type " +
                                     std::to_string(code));
                }
                const auto p = static_cast<PrimitiveType>(code);
                Log(at, rt, 0, p);
                return Primitive(p);
            }
            case RecordType::MEMBER_REFERENCE: {
                if (ctx == Context::TOP) break;
                const std::int32_t id = I32("a reference");
                Log(at, rt, id);
                // Kept with its offset for the check in Run; the target may not have been read
                // yet.
                references_.emplace_back(id, at);
                return Value::Reference(id);
            }
            case RecordType::OBJECT_NULL:
                if (ctx == Context::TOP) break;
                if (ctx == Context::MEMBER) Log(at, rt);
                return Value::Null();
            case RecordType::OBJECT_NULL_MULTIPLE_256:
            case RecordType::OBJECT_NULL_MULTIPLE: {
                if (ctx == Context::TOP) break;
                const std::uint32_t n = rt == RecordType::OBJECT_NULL_MULTIPLE_256
                                            ? U8("a null count")
                                            : Count("null count", 0);
                // ReadClass keeps the count minus one as the nulls still to hand out, and for zero
                // that unsigned subtraction would wrap to 2^32 - 1.
                if (n == 0) Fail(at, "a run of zero nulls");
                if (ctx == Context::MEMBER) Log(at, rt);
                // One value stands for the whole run. ReadClass spreads it over the members it
                // covers, while ReadArray stores it as it is.
                return Value::NullRun(n);
            }
            case RecordType::MESSAGE_END:
                Fail(at, "end-of-stream record where a value was expected");
            case RecordType::SERIALIZED_STREAM_HEADER:
                Fail(at, "a second stream header");
            case RecordType::METHOD_CALL:
            case RecordType::METHOD_RETURN:
                Fail(at, std::string("a remoting message (") + std::string(RecordTypeName(rt)) +
                             "), not a saved object graph");
            default:
                Fail(at, "unknown record type " + std::to_string(type));
        }
        // Reached only by the cases that break out at the top level; every other path has returned
        // or failed.
        Fail(at, std::string(RecordTypeName(rt)) + " cannot stand at the top level");
    }

    // Registers a library id, which may be given only once per stream. Classes look the id up as
    // they are read, so the library record has to come before them.
    void ReadLibrary(std::size_t at) {
        const std::int32_t id = I32("a library id");
        std::string name = String("a library name");
        for (const auto& lib : doc_.libraries) {
            if (lib.first == id) Fail(at, "library id " + std::to_string(id) + " given twice");
        }
        Log(at, RecordType::BINARY_LIBRARY, id);
        doc_.libraries.emplace_back(id, std::move(name));
    }

    // The offset passed in is that of the id field, so the error points at the id and not at the
    // start of the class record.
    void CheckLibrary(std::size_t at, std::int32_t id) {
        for (const auto& lib : doc_.libraries) {
            if (lib.first == id) return;
        }
        Fail(at, "unknown library id " + std::to_string(id));
    }

    // Reads a raw value with no record byte in front. The type decides which field holds the
    // result: signed integers, Boolean and TimeSpan use i, unsigned integers, Char and DateTime
    // use u, and floats use f or d. Whoever reads the value back must pick the field by the same
    // rule.
    Value Primitive(PrimitiveType p) {
        Value v;
        v.kind = Value::Kind::PRIMITIVE;
        v.primitive = p;
        switch (p) {
            case PrimitiveType::BOOLEAN:
                // Any nonzero byte counts as true and is stored as 1.
                v.i = Raw<std::uint8_t>("a Boolean") != 0;
                break;
            case PrimitiveType::BYTE:
                v.u = Raw<std::uint8_t>("a Byte");
                break;
            case PrimitiveType::SBYTE:
                v.i = Raw<std::int8_t>("an SByte");
                break;
            case PrimitiveType::INT16:
                v.i = Raw<std::int16_t>("an Int16");
                break;
            case PrimitiveType::UINT16:
                v.u = Raw<std::uint16_t>("a UInt16");
                break;
            case PrimitiveType::INT32:
                v.i = Raw<std::int32_t>("an Int32");
                break;
            case PrimitiveType::UINT32:
                v.u = Raw<std::uint32_t>("a UInt32");
                break;
            case PrimitiveType::INT64:
            case PrimitiveType::TIMESPAN:
                v.i = Raw<std::int64_t>("an Int64");
                break;
            case PrimitiveType::UINT64:
            // The 64 bits are stored as read; nothing is split off or converted here.
            case PrimitiveType::DATETIME:
                v.u = Raw<std::uint64_t>("a UInt64");
                break;
            case PrimitiveType::SINGLE:
                v.f = Raw<float>("a Single");
                break;
            case PrimitiveType::DOUBLE:
                v.d = Raw<double>("a Double");
                break;
            case PrimitiveType::CHAR:
                v.u = Char();
                break;
            case PrimitiveType::DECIMAL:
                // Decimal travels as a string, so the value holds an index into the texts. The
                // index is taken before the push, which makes it the position of the new entry.
                v.text = static_cast<std::uint32_t>(doc_.texts.size());
                doc_.texts.push_back(String("a Decimal"));
                break;
            default:
                Fail(pos_, "no value of primitive type " + std::to_string(static_cast<int>(p)));
        }
        return v;
    }

    // Reads what follows a type byte: a primitive code, a class name, a class name with library
    // id, or nothing. Class members and BinaryArray elements share it, and the offset passed in is
    // that of the type byte, for the error.
    MemberType AdditionalInfo(BinaryType bt, std::size_t at) {
        MemberType t;
        t.binaryType = bt;
        switch (bt) {
            case BinaryType::PRIMITIVE:
            case BinaryType::PRIMITIVE_ARRAY: {
                const std::uint8_t code = U8("a primitive type");
                if (!IsValuePrimitive(code)) {
                    Fail(pos_ - 1, "invalid primitive type " + std::to_string(code));
                }
                t.primitive = static_cast<PrimitiveType>(code);
                break;
            }
            case BinaryType::SYSTEM_CLASS:
                t.className = String("a class name");
                break;
            case BinaryType::CLASS:
                t.className = String("a class name");
                t.libraryId = I32("a library id");
                break;
            case BinaryType::STRING:
            case BinaryType::OBJECT:
            case BinaryType::OBJECT_ARRAY:
            case BinaryType::STRING_ARRAY:
                break;
            default:
                Fail(at, "invalid member type " + std::to_string(static_cast<int>(bt)));
        }
        return t;
    }

    std::vector<MemberType> MemberTypes(std::size_t n) {
        // Each member takes at least its one type byte, so this check bounds n by the remaining
        // input before the two vectors are allocated.
        Need(n, "member types");
        std::vector<MemberType> types(n);
        std::vector<std::size_t> at(n);
        for (std::size_t k = 0; k < n; ++k) {
            at[k] = pos_;
            const std::uint8_t code = U8("a member type");
            if (code > static_cast<std::uint8_t>(BinaryType::PRIMITIVE_ARRAY)) {
                Fail(at[k], "invalid member type " + std::to_string(code));
            }
            types[k].binaryType = static_cast<BinaryType>(code);
        }
        // A second pass is needed because all type bytes come before any extra information.
        // Members Int32, string and Boolean are written as 0 1 0 and then 8 1: the string has no
        // extra, so the 1 belongs to the Boolean.
        for (std::size_t k = 0; k < n; ++k) types[k] = AdditionalInfo(types[k].binaryType, at[k]);
        return types;
    }

    // Adds the object to the document and refuses an id already in use. Classes and arrays call it
    // before reading their contents, so a nested ClassWithId can take its metadata from the object
    // that encloses it.
    std::int32_t NewObject(Object o, std::size_t at, std::int64_t& index) {
        index = doc_.AddObject(o);
        if (index < 0) Fail(at, "object id " + std::to_string(o.id) + " given twice");
        return o.id;
    }

    // Opens a nesting level; each successful Enter is paired with a Leave. Level 64 is still
    // allowed and 65 fails, which also bounds the recursion. Growing scratch_ may move the
    // buffers, so callers index it afresh after a nested read and hold no reference across it.
    void Enter(std::size_t at) {
        if (++depth_ > kMaxNesting) {
            Fail(at, "values nested deeper than " + std::to_string(kMaxNesting));
        }
        if (scratch_.size() < static_cast<std::size_t>(depth_) + 1) scratch_.resize(depth_ + 1);
        scratch_[depth_].clear();
    }

    // Moves what this level collected into the document and points the object at it.
    void Leave(std::int64_t index) {
        auto& items = scratch_[depth_];
        Object& o = doc_.objects[static_cast<std::size_t>(index)];
        // Nested objects have left before this point, so their values come first. In an empty
        // document, an outer class with an Int32 and a struct of two fields gives the struct first
        // 0, count 2 and the outer class first 2, count 2, its second value being a reference to
        // the struct.
        o.first = static_cast<std::uint32_t>(doc_.values.size());
        o.count = static_cast<std::uint32_t>(items.size());
        doc_.values.insert(doc_.values.end(), items.begin(), items.end());
        --depth_;
    }

    // Reads a class record and then one value per member. A ClassWithId carries only ids and
    // shares the class entry of the object it names; the other kinds add an entry of their own.
    // The id is returned so that the caller can make a reference.
    std::int32_t ReadClass(RecordType rt, std::size_t at, bool inlineValue) {
        Object o;
        o.kind = Object::Kind::CLASS;
        o.record = rt;
        o.inlineValue = inlineValue;
        o.offset = static_cast<std::uint32_t>(at);
        o.id = I32("an object id");
        if (rt == RecordType::CLASS_WITH_ID) {
            o.metadataId = I32("a metadata id");
            const Object* meta = doc_.Find(o.metadataId);
            // Metadata has to come from an earlier class object, since without it the number and
            // types of the members that follow are unknown.
            if (!meta || meta->kind != Object::Kind::CLASS) {
                Fail(at, "ClassWithId refers to metadata of object " +
                             std::to_string(o.metadataId) + ", which is not a class read so far");
            }
            o.detail = meta->detail;
        } else {
            o.detail = ReadClassInfo(rt);
        }
        Log(at, rt, o.id);
        std::int64_t index = 0;
        NewObject(o, at, index);
        Enter(at);
        const std::size_t n = doc_.classes[o.detail].memberNames.size();
        std::uint32_t pendingNulls = 0;
        for (std::size_t k = 0; k < n; ++k) {
            // Copied: reading a nested record may add classes and move the vector.
            const MemberType& declared = doc_.classes[o.detail].memberTypes[k];
            const BinaryType type = declared.binaryType;
            const PrimitiveType primitive = declared.primitive;
            // A run of nulls covers several members with one record. With five members and a run
            // of 3 at index 1, that member becomes null, pendingNulls is 2 for indexes 2 and 3,
            // and index 4 reads from the stream again.
            if (pendingNulls > 0) {
                // A primitive member is always raw bytes in the stream and has no null form, so a
                // run cannot pass over it.
                if (type == BinaryType::PRIMITIVE) {
                    Fail(pos_, "a run of nulls covers a primitive member");
                }
                --pendingNulls;
                scratch_[depth_].push_back(Value::Null());
                continue;
            }
            Value v = Member(type, primitive, Context::MEMBER);
            if (v.kind == Value::Kind::NULL_RUN) {
                pendingNulls = v.count - 1;
                v = Value::Null();
            }
            scratch_[depth_].push_back(v);
        }
        // A run must end within its own object; leftover nulls are not carried into the enclosing
        // one.
        if (pendingNulls > 0) Fail(pos_, "a run of nulls goes past the last member");
        Leave(index);
        return o.id;
    }

    // Reads the fields in stream order: name, member count, all names, then types if the record
    // has them, then the library id unless it is a system class. Returns the index of the new
    // entry in the document's classes.
    std::uint32_t ReadClassInfo(RecordType rt) {
        ClassInfo info;
        info.name = String("a class name");
        const std::uint32_t n = Count("member count", 1);
        info.memberNames.reserve(n);
        for (std::uint32_t k = 0; k < n; ++k) info.memberNames.push_back(String("a member name"));
        const bool typed = rt == RecordType::CLASS_WITH_MEMBERS_AND_TYPES ||
                           rt == RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES;
        info.system = rt == RecordType::SYSTEM_CLASS_WITH_MEMBERS ||
                      rt == RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES;
        info.typesFromRecord = typed;
        if (typed) {
            info.memberTypes = MemberTypes(n);
        } else {
            FindUntypedMembers(info);
        }
        if (!info.system) {
            const std::size_t libAt = pos_;
            info.libraryId = I32("a library id");
            CheckLibrary(libAt, info.libraryId);
        }
        const auto index = static_cast<std::uint32_t>(doc_.classes.size());
        // An existing entry is kept, so the first typed record of a name is the one later untyped
        // records are compared with.
        if (typed) typedByName_.emplace(info.name, index);
        doc_.classes.push_back(std::move(info));
        return index;
    }

    // Records without member types: take them from an earlier typed record of the class,
    // else from the caller's knowledge, else read every member as a record of its own.
    void FindUntypedMembers(ClassInfo& info) {
        auto it = typedByName_.find(info.name);
        // The names must match in number and order as well as the class name, because types are
        // matched to members by position.
        if (it != typedByName_.end() && doc_.classes[it->second].memberNames == info.memberNames) {
            info.memberTypes = doc_.classes[it->second].memberTypes;
            return;
        }
        if (options_.oracle &&
            options_.oracle->MemberTypes(info.name, info.memberNames, info.memberTypes) &&
            info.memberTypes.size() == info.memberNames.size()) {
            return;
        }
        // Replaces whatever the oracle may have left in the list, so there is one type per member
        // in every case.
        info.memberTypes.assign(info.memberNames.size(), MemberType{});
    }

    // Primitives with a declared type are stored bare; everything else starts with a record type
    // byte, which is consumed here before dispatching.
    Value Member(BinaryType type, PrimitiveType primitive, Context ctx) {
        if (type == BinaryType::PRIMITIVE) return Primitive(primitive);
        const std::size_t at = pos_;
        return ReadRecord(U8(), at, ctx);
    }

    // The text goes into the document's texts and the object's detail is its index, taken before
    // the push.
    std::int32_t ReadString(std::size_t at) {
        Object o;
        o.kind = Object::Kind::STRING;
        o.record = RecordType::BINARY_OBJECT_STRING;
        o.offset = static_cast<std::uint32_t>(at);
        o.id = I32("an object id");
        o.detail = static_cast<std::uint32_t>(doc_.texts.size());
        doc_.texts.push_back(String("a string"));
        Log(at, o.record, o.id);
        std::int64_t index = 0;
        return NewObject(o, at, index);
    }

    // Reads the array's shape, then its items. BinaryArray spells out shape, rank, lengths and
    // element type; the three single forms have one dimension and imply the element type, except
    // that the primitive form adds a type code.
    std::int32_t ReadArray(RecordType rt, std::size_t at, bool inlineValue) {
        Object o;
        o.kind = Object::Kind::ARRAY;
        o.record = rt;
        o.inlineValue = inlineValue;
        o.offset = static_cast<std::uint32_t>(at);
        o.id = I32("an object id");
        ArrayInfo info;
        if (rt == RecordType::BINARY_ARRAY) {
            const std::uint8_t shape = U8("an array type");
            if (shape > static_cast<std::uint8_t>(ArrayType::RECTANGULAR_OFFSET)) {
                Fail(pos_ - 1, "invalid array type " + std::to_string(shape));
            }
            info.type = static_cast<ArrayType>(shape);
            const std::size_t rankAt = pos_;
            const std::uint32_t rank = Count("array rank", 4);
            if (rank == 0 || rank > 32) Fail(rankAt, "array rank " + std::to_string(rank));
            if ((info.type == ArrayType::SINGLE || info.type == ArrayType::SINGLE_OFFSET ||
                 info.type == ArrayType::JAGGED || info.type == ArrayType::JAGGED_OFFSET) &&
                rank != 1) {
                Fail(rankAt, "a single-dimension array of rank " + std::to_string(rank));
            }
            // Checking after every dimension keeps the total below 2^31 before the next
            // multiplication, so the 64-bit product cannot wrap unnoticed. Lengths 65536 and 65536
            // give 2^32 and fail; 1000 by 1000 by 1000 passes. A zero length makes the total zero,
            // and no items are read.
            info.total = 1;
            for (std::uint32_t k = 0; k < rank; ++k) {
                const std::int32_t len = static_cast<std::int32_t>(Count("array length", 0));
                info.lengths.push_back(len);
                info.total *= static_cast<std::uint64_t>(len);
                if (info.total >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                    Fail(rankAt, "array of more than 2^31 - 1 elements");
                }
            }
            // The offset shapes carry one lower bound per dimension, written after all the
            // lengths.
            if (info.type == ArrayType::SINGLE_OFFSET || info.type == ArrayType::JAGGED_OFFSET ||
                info.type == ArrayType::RECTANGULAR_OFFSET) {
                for (std::uint32_t k = 0; k < rank; ++k)
                    info.lowerBounds.push_back(I32("a lower bound"));
            }
            const std::size_t typeAt = pos_;
            const std::uint8_t code = U8("an item type");
            if (code > static_cast<std::uint8_t>(BinaryType::PRIMITIVE_ARRAY)) {
                Fail(typeAt, "invalid item type " + std::to_string(code));
            }
            info.element = AdditionalInfo(static_cast<BinaryType>(code), typeAt);
        } else {
            const std::uint32_t len = Count("array length", 0);
            info.lengths.push_back(static_cast<std::int32_t>(len));
            info.total = len;
            if (rt == RecordType::ARRAY_SINGLE_PRIMITIVE) {
                const std::uint8_t code = U8("a primitive type");
                if (!IsValuePrimitive(code)) {
                    Fail(pos_ - 1, "invalid primitive type " + std::to_string(code));
                }
                info.element.binaryType = BinaryType::PRIMITIVE;
                info.element.primitive = static_cast<PrimitiveType>(code);
            } else {
                info.element.binaryType =
                    rt == RecordType::ARRAY_SINGLE_STRING ? BinaryType::STRING : BinaryType::OBJECT;
            }
        }
        const bool primitive = info.element.binaryType == BinaryType::PRIMITIVE;
        if (primitive) {
            const std::size_t width = PrimitiveWidth(info.element.primitive);
            // Refuses a length the input cannot fill before any value is stored: 1000 Int32 values
            // need 4000 bytes. Char and Decimal report width 0 and are counted as at least one
            // byte each.
            if (info.total * std::max<std::size_t>(width, 1) > Remaining()) {
                Fail(at, "array of " + std::to_string(info.total) + " " +
                             std::string(PrimitiveTypeName(info.element.primitive)) +
                             " values is more than the " + std::to_string(Remaining()) +
                             " bytes left can hold");
            }
        }
        o.detail = static_cast<std::uint32_t>(doc_.arrays.size());
        // Copied out because info is moved into the document below.
        const BinaryType elementType = info.element.binaryType;
        const PrimitiveType elementPrimitive = info.element.primitive;
        const std::uint64_t total = info.total;
        doc_.arrays.push_back(std::move(info));
        Log(at, rt, o.id);
        std::int64_t index = 0;
        NewObject(o, at, index);
        if (primitive) {
            // Raw values nest nothing, so they go straight into the document.
            Object& array = doc_.objects[static_cast<std::size_t>(index)];
            // This reference into the objects holds only because Primitive adds no objects; the
            // fields are set before the values are appended so that first marks where they begin.
            array.first = static_cast<std::uint32_t>(doc_.values.size());
            array.count = static_cast<std::uint32_t>(total);
            for (std::uint64_t k = 0; k < total; ++k)
                doc_.values.push_back(Primitive(elementPrimitive));
            return o.id;
        }
        Enter(at);
        {
            std::uint64_t filled = 0;
            while (filled < total) {
                const std::size_t itemAt = pos_;
                const Value v = Member(elementType, elementPrimitive, Context::ITEM);
                // A run of nulls fills many slots but is stored as one value, so the object's
                // count can be smaller than the array's total. Ten slots holding one string and a
                // run of 9 give two values. A huge array of nulls thus costs no more memory than
                // its few bytes of input.
                const std::uint64_t slots = v.kind == Value::Kind::NULL_RUN ? v.count : 1;
                if (filled + slots > total) {
                    Fail(itemAt, "a run of " + std::to_string(slots) +
                                     " nulls overruns an array of " + std::to_string(total));
                }
                filled += slots;
                scratch_[depth_].push_back(v);
            }
        }
        Leave(index);
        return o.id;
    }

    Document& doc_;
    const ReadOptions& options_;
    // Current nesting level, 0 outside any class or array whose values are being collected.
    int depth_ = 0;
    // One buffer per level, indexed by depth_ and reused by later objects at the same level.
    std::vector<std::vector<Value>> scratch_;
    // Target id and stream offset of each MemberReference, checked at the end of Run.
    std::vector<std::pair<std::int32_t, std::size_t>> references_;
    // Class name to index in the document's classes, for records that carried member types.
    std::unordered_map<std::string, std::uint32_t> typedByName_;
};

}  // namespace

// Earlier content of the document is discarded first. On false the document may hold the part read
// before the fault, so only the error should be used; a null error pointer is allowed. Running out
// of memory is reported at offset 0 because no position is known there.
bool ReadNrbf(std::span<const std::uint8_t> bytes, Document& doc, ReadError* error,
              const ReadOptions& options) {
    doc.Clear();
    try {
        Reader(bytes, doc, options).Run();
        return true;
    } catch (const Fault& f) {
        if (error) *error = ReadError{f.offset, f.text};
        return false;
    } catch (const std::bad_alloc&) {
        if (error) *error = ReadError{0, "out of memory"};
        return false;
    }
}

}  // namespace ks::serial
