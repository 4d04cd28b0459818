#pragma once
// Writes a record and everything it references as one stream, the way the .NET serializer
// lays out the same object graph: the root first with its members in place, then every
// referenced object once, breadth-first, each later mention a reference by id. Class
// metadata is written once per class; strings are written once per distinct text.
#include <cstdint>
#include <functional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "serial/nrbf_writer.h"
#include "serial/record_traits.h"

namespace ks::serial::detail {

class RecordEncoder {
  public:
    template <class T>
    std::vector<std::uint8_t> Run(const T& root) {
        writer_.bytes().reserve(1 << 16);
        writer_.Header(1);
        const std::int32_t rootId = NextId();
        lastLookup_ = rootId;
        WriteRecord(root, rootId);
        while (head_ < queue_.size()) {
            const Pending p = queue_[head_++];
            p.write(*this, p.object, p.id);
        }
        writer_.MessageEnd();
        return writer_.Take();
    }

  private:
    using WriteFn = void (*)(RecordEncoder&, const void*, std::int32_t);
    template <class E>
    struct EmptyItems {};

    struct Pending {
        const void* object;
        WriteFn write;
        std::int32_t id;
    };

    // An object's identity: its address plus what kind of thing lives there.
    struct Key {
        const void* address;
        const void* kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.address) * 31 + std::hash<const void*>()(k.kind);
        }
    };

    std::int32_t NextId() { return nextId_++; }

    // The .NET writer numbers objects from one counter that every lookup of an object
    // advances: also the lookup of an object that has its number already (a shared record,
    // the one empty array all empty lists of a type share, a repeated string), unless it is
    // the object looked up just before. The numbers it skips so are skipped here too, so a
    // stream of ours carries the numbers .NET would give the same objects.
    void LookedUpAgain(std::int32_t id) {
        if (id != lastLookup_) NextId();
        lastLookup_ = id;
    }

    std::int32_t Library() {
        if (libraryId_ == 0) {
            libraryId_ = NextId();
            lastLookup_ = libraryId_;
            writer_.Library(libraryId_, kRecordLibrary);
        }
        return libraryId_;
    }

    // A system class (a generic list) has no library of its own, but a member typed with a
    // class of ours (the list's element array) names our library, which must be defined.
    static bool NamesOurClasses(const ClassShape& shape) {
        for (const auto& t : shape.memberTypes)
            if (t.binaryType == BinaryType::CLASS) return true;
        return false;
    }

    void BeginClass(std::int32_t id, const ClassShape& shape) {
        const std::int32_t lib = !shape.system || NamesOurClasses(shape) ? Library() : 0;
        auto [it, first] = metadata_.emplace(&shape, id);
        if (first) {
            writer_.ClassRecord(id, shape, lib);
        } else {
            writer_.ClassWithId(id, it->second);
        }
    }

    // Gives the object an id and queues it to be written.
    std::int32_t Queue(const void* object, WriteFn write) {
        const std::int32_t id = NextId();
        lastLookup_ = id;
        queue_.push_back({object, write, id});
        return id;
    }

    // The same for an object that may be met again: it keeps the id it got first.
    std::int32_t Schedule(Key key, const void* object, WriteFn write) {
        auto [it, isNew] = ids_.emplace(key, 0);
        if (isNew)
            it->second = Queue(object, write);
        else
            LookedUpAgain(it->second);
        return it->second;
    }

    template <class R>
    void WriteRecord(const R& record, std::int32_t id) {
        BeginClass(id, RecordShape<R>());
        ForEachField<R>([&](const auto& f, auto) { WriteMember(record.*(f.member)); });
    }

    // A pointer to R may hold a subclass; it is written under its own class.
    template <class R>
    void WritePointee(const R& record, std::int32_t id) {
        bool done = false;
        [&]<class... S>(TypeList<S...>) {
            ((!done && typeid(record) == typeid(S)
                  ? (WriteRecord(static_cast<const S&>(record), id), done = true)
                  : false),
             ...);
        }(typename SubclassesOf<R>::type{});
        if (!done) WriteRecord(record, id);
    }

    template <class R>
    static void WritePointeeFn(RecordEncoder& e, const void* p, std::int32_t id) {
        e.WritePointee(*static_cast<const R*>(p), id);
    }

    template <class S>
    static void WriteSequenceFn(RecordEncoder& e, const void* p, std::int32_t id) {
        const auto& seq = *static_cast<const S*>(p);
        using E = typename S::value_type;
        if constexpr (S::kKind == SequenceKind::LIST) {
            e.BeginClass(id, ListShape<E>());
            // A new .NET list shares one empty array among all lists of its type.
            const std::int32_t items = seq.empty() ? e.Schedule({nullptr, TypeTag<EmptyItems<E>>()},
                                                                nullptr, &WriteEmptyFn<E>)
                                                   : e.Queue(p, &WriteItemsFn<S>);
            e.writer_.Reference(items);
            e.writer_.I32(static_cast<std::int32_t>(seq.size()));
            e.writer_.I32(static_cast<std::int32_t>(seq.size()));
        } else {
            e.WriteItems(seq.items(), id, seq.size());
        }
    }

    template <class S>
    static void WriteItemsFn(RecordEncoder& e, const void* p, std::int32_t id) {
        const auto& seq = *static_cast<const S*>(p);
        e.WriteItems(seq.items(), id, ListCapacity(seq.size()));
    }

    template <class E>
    static void WriteEmptyFn(RecordEncoder& e, const void*, std::int32_t id) {
        e.WriteItems(std::vector<E>(), id, 0);
    }

    template <class E>
    void WriteItems(const std::vector<E>& items, std::int32_t id, std::size_t capacity) {
        const auto length = static_cast<std::int32_t>(capacity);
        if constexpr (kIsPrimitive<E>) {
            writer_.ArraySinglePrimitive(id, length, PrimitiveOf<E>());
            for (const E v : items) WriteMember(v);
            for (std::size_t k = items.size(); k < capacity; ++k) WriteMember(E{});
        } else {
            if constexpr (kIsString<E>) {
                writer_.ArraySingleString(id, length);
            } else {
                const std::int32_t lib = Library();
                writer_.ClassArray(id, length,
                                   RecordBinding<typename IsShared<E>::Pointee>::kClassName, lib);
            }
            std::uint32_t nulls = 0;
            for (const E& v : items) {
                if (!v) {
                    ++nulls;
                    continue;
                }
                writer_.Nulls(nulls);
                nulls = 0;
                WriteMember(v);
            }
            writer_.Nulls(nulls + static_cast<std::uint32_t>(capacity - items.size()));
        }
    }

    void WriteMember(int v) { writer_.I32(v); }
    void WriteMember(float v) { writer_.F32(v); }
    void WriteMember(bool v) { writer_.Bool(v); }

    void WriteMember(const std::optional<std::string>& s) {
        if (!s) {
            writer_.Null();
            return;
        }
        auto [it, isNew] = strings_.emplace(std::string_view(*s), 0);
        if (isNew) {
            it->second = NextId();
            lastLookup_ = it->second;
            writer_.ObjectString(it->second, *s);
        } else {
            LookedUpAgain(it->second);
            writer_.Reference(it->second);
        }
    }

    // Enumerations are value types: written in place, under a negative id.
    template <class E>
    requires std::is_enum_v<E>
    void WriteMember(E v) {
        const std::int32_t id = -NextId();
        BeginClass(id, EnumShape<E>());
        writer_.I32(static_cast<std::int32_t>(v));
    }

    template <class R>
    void WriteMember(const std::shared_ptr<R>& p) {
        if (!p) {
            writer_.Null();
            return;
        }
        // A record owned by this pointer alone cannot be met again.
        if (p.use_count() == 1) {
            writer_.Reference(Queue(p.get(), &WritePointeeFn<R>));
            return;
        }
        const void* address = p.get();
        if constexpr (std::is_polymorphic_v<R>) address = dynamic_cast<const void*>(p.get());
        writer_.Reference(Schedule({address, nullptr}, p.get(), &WritePointeeFn<R>));
    }

    template <class T, SequenceKind K>
    void WriteMember(const Sequence<T, K>& seq) {
        using S = Sequence<T, K>;
        if (seq.isNull()) {
            writer_.Null();
            return;
        }
        // A list or array lives inside its record, which is written once: no one else
        // can refer to it.
        writer_.Reference(Queue(&seq, &WriteSequenceFn<S>));
    }

    NrbfWriter writer_;
    std::int32_t nextId_ = 1;
    std::int32_t libraryId_ = 0;
    std::int32_t lastLookup_ = 0;
    std::unordered_map<Key, std::int32_t, KeyHash> ids_;
    std::unordered_map<const ClassShape*, std::int32_t> metadata_;
    std::unordered_map<std::string_view, std::int32_t> strings_;
    std::vector<Pending> queue_;
    std::size_t head_ = 0;
};

}  // namespace ks::serial::detail
