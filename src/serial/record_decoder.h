/*
 * Turns the objects of a parsed Document into typed records in one recursive pass. Root checks the
 * class of the root object and calls Fill, which finds each bound field among the stream's members
 * and hands its value to the Read overload for the field's type; the overloads for pointers and
 * sequences follow references and lead back into Fill or Read. These calls share the table of
 * objects built so far and two shrinking budgets, so a RecordDecoder serves one document and one
 * pass. ShapeOracle works earlier, supplying member types while the stream is still being parsed.
 */
#pragma once
// Fills typed records from a parsed stream by member name. Members the stream lacks keep
// their empty value; members the record lacks are skipped. Each referenced object is built
// once, so records shared in the stream are shared after decoding too. The work is
// bounded by the input: every list slot and string byte built counts against a budget
// that grows with the stream's size, so references cannot multiply a small stream.
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "serial/nrbf_document.h"
#include "serial/nrbf_reader.h"
#include "serial/record_traits.h"

namespace ks::serial::detail {

// Thrown from any depth of the recursion to abandon the whole decode. The offset is that of the
// object at fault or of the record that refers to it.
struct DecodeFault {
    std::size_t offset;
    std::string text;
};

// Gives every field its "absent" value: zero, false, null.
template <class R>
void ResetRecord(R& record) {
    ForEachField<R>([&](const auto& f, auto) {
        auto& m = record.*(f.member);
        using M = std::remove_cvref_t<decltype(m)>;
        // Null is a state of its own for a sequence, apart from being empty, so it is set
        // explicitly.
        if constexpr (IsSequence<M>::value) {
            m.setNull();
        } else {
            m = M{};
        }
    });
}

// Class names compare without a namespace, so a stream from a producer that put our
// classes in one still reads ("Keepstone.Records.Level" is a Level).
inline std::string_view BareClassName(std::string_view name) {
    // A name with brackets carries type arguments, whose own dots would put the cut inside the
    // brackets; such a name is kept whole. Otherwise the cut falls after the last '.' or '+', so
    // "A.B+C" becomes "C".
    if (name.find('[') != std::string_view::npos) return name;
    const auto cut = name.find_last_of(".+");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// Member types of our own classes, for streams written without them.
class ShapeOracle : public TypeOracle {
  public:
    template <class T>
    static const ShapeOracle& For() {
        // Built on the first call for T and then shared by all later decodes. It is not changed
        // after that, so a const reference can be handed out.
        static const ShapeOracle oracle = [] {
            ShapeOracle o;
            o.Add<T>();
            return o;
        }();
        return oracle;
    }

    // Answers in the order of the stream's member names, which may differ from the binding's.
    // False means the class is not known or one of its members is not; `out` may then hold the
    // types of the members before the unknown one.
    bool MemberTypes(std::string_view className, const std::vector<std::string>& memberNames,
                     std::vector<MemberType>& out) const override {
        for (const ClassShape* shape : shapes_) {
            if (shape->name != className && shape->name != BareClassName(className)) continue;
            out.clear();
            for (const auto& name : memberNames) {
                std::size_t k = 0;
                while (k < shape->memberNames.size() && shape->memberNames[k] != name) ++k;
                if (k == shape->memberNames.size()) return false;
                out.push_back(shape->memberTypes[k]);
            }
            return true;
        }
        return false;
    }

  private:
    // Shapes are kept and compared by address, so each must be one long-lived object that outlasts
    // the oracle. Types reached through several fields are added once.
    void Push(const ClassShape& s) {
        for (const ClassShape* known : shapes_) {
            if (known == &s) return;
        }
        shapes_.push_back(&s);
    }

    template <class M>
    void AddField() {
        if constexpr (std::is_enum_v<M>) {
            Push(EnumShape<M>());
        } else if constexpr (IsShared<M>::value) {
            Add<typename IsShared<M>::Pointee>();
        } else if constexpr (IsSequence<M>::value) {
            using E = typename M::value_type;
            // Only a list is a class with members of its own (backing array and counts). An array
            // has no such shape, so just its element type is followed.
            if constexpr (M::kKind == SequenceKind::LIST) Push(ListShape<E>());
            AddField<E>();
        }
    }

    // Registers the shapes of R's concrete classes and then those of the types of their fields, so
    // one call from For<T> covers what a T can refer to.
    template <class R>
    void Add() {
        ForEachConcrete<R>([&]<class S>(std::type_identity<S>) {
            Push(RecordShape<S>());
            ForEachField<S>([&](const auto& f, auto) {
                using M = std::remove_cvref_t<decltype(std::declval<S&>().*(f.member))>;
                AddField<M>();
            });
        });
    }

    std::vector<const ClassShape*> shapes_;
};

class RecordDecoder {
  public:
    // Both budgets grow linearly with the input, plus a fixed allowance for small streams. For
    // 1000 bytes they are 2 * 1000 + 16384 = 18384 slots and 16 * 1000 + 65536 = 81536 bytes of
    // text. built_ and classes_ get their final size here, so references to their entries stay
    // valid through the recursion.
    explicit RecordDecoder(const Document& doc)
        : doc_(doc),
          budget_(2 * doc.inputSize + 16384),
          textBudget_(16 * doc.inputSize + 65536),
          built_(doc.objects.size()),
          classes_(doc.classes.size()) {}

    template <class T>
    void Root(T& out) {
        const Object* root = doc_.Root();
        const std::string_view want = RecordBinding<T>::kClassName;
        if (!root || root->kind != Object::Kind::CLASS) {
            Fail(root ? root->offset : 0, "the root is not a " + std::string(want) + " record");
        }
        const std::string_view have = BareClassName(doc_.ClassOf(*root).name);
        if (have != want) {
            Fail(root->offset, "the root is a " + std::string(doc_.ClassOf(*root).name) +
                                   ", not a " + std::string(want));
        }
        // The root is filled into the caller's object and never gets a shared pointer in built_.
        // The mark therefore stays set for good, and a pointer field that leads back to the root
        // is refused as a cycle.
        built_[Index(*root)].inProgress = true;
        Fill(out, *root);
    }

  private:
    [[noreturn]] static void Fail(std::size_t at, std::string text) {
        throw DecodeFault{at, std::move(text)};
    }

    // The record being filled, for messages.
    struct Where {
        // Holds references and views only, and is turned into text only when a fault is raised, so
        // a successful read builds no message strings.
        const Object& object;
        std::string_view className;
        std::string_view field;
        std::string Describe() const {
            return "member '" + std::string(field) + "' of " + std::string(className);
        }
    };

    // The test comes before the subtraction because budget_ is unsigned: spending 5 with 3 left
    // would wrap round to a huge allowance.
    void Spend(std::uint64_t slots, const Where& w) {
        if (slots > budget_) {
            Fail(w.object.offset, w.Describe() + ": more elements than a stream of " +
                                      std::to_string(doc_.inputSize) + " bytes can hold");
        }
        budget_ -= slots;
    }

    // Works by pointer distance, so `o` must be an element of doc_.objects itself, not a copy.
    std::size_t Index(const Object& o) const {
        return static_cast<std::size_t>(&o - doc_.objects.data());
    }

    // A class's name without a namespace, worked out once per class.
    std::string_view BareNameOf(const Object& o) {
        // `detail` is used as an index into the class table, so this may be called for CLASS
        // objects only. The cached view points into the document.
        ClassCache& c = classes_[o.detail];
        if (!c.bareKnown) {
            c.bare = BareClassName(doc_.ClassOf(o).name);
            c.bareKnown = true;
        }
        return c.bare;
    }

    // Binding field index -> member index in the class metadata (or -1), per class.
    template <class R>
    const std::vector<int>& FieldMap(std::uint32_t classIndex) {
        // Built once for each pair of stream class and record type, so a list of many records of
        // one class does the name search only for the first. With bound fields x, y, z and stream
        // members "y", "Base+x" the map is {1, 0, -1}.
        auto& maps = classes_[classIndex].fieldMaps;
        for (auto& [tag, map] : maps) {
            if (tag == TypeTag<R>()) return map;
        }
        auto& slot = maps.emplace_back(TypeTag<R>(), std::vector<int>()).second;
        {
            const ClassInfo& ci = doc_.classes[classIndex];
            slot.assign(FieldCount<R>(), -1);
            ForEachField<R>([&](const auto& f, auto index) {
                for (std::size_t m = 0; m < ci.memberNames.size(); ++m) {
                    const std::string_view name = ci.memberNames[m];
                    // Inherited private fields come as "Base+field".
                    const auto plus = name.rfind('+');
                    if (name == f.name ||
                        (plus != std::string_view::npos && name.substr(plus + 1) == f.name)) {
                        slot[index] = static_cast<int>(m);
                        // The first matching member in stream order wins.
                        break;
                    }
                }
            });
        }
        return slot;
    }

    // `out` must have been reset by the caller, since fields without a member are passed over. `o`
    // must be a CLASS object.
    template <class R>
    void Fill(R& out, const Object& o) {
        const ClassInfo& ci = doc_.ClassOf(o);
        // Held by reference while the reads below recurse, and these may add a map for another
        // record type to the same class. That is why the maps sit in a deque, where adding at the
        // end does not move existing entries.
        const std::vector<int>& map = FieldMap<R>(o.detail);
        const auto values = doc_.ValuesOf(o);
        ForEachField<R>([&](const auto& f, auto index) {
            const int m = map[index];
            if (m < 0) return;
            Read(out.*(f.member), values[static_cast<std::size_t>(m)], Where{o, ci.name, f.name});
        });
    }

    const Object& Target(const Value& v, const Where& w) {
        const Object* o = doc_.Find(v.id);
        if (!o) {
            Fail(w.object.offset,
                 w.Describe() + ": reference to missing object " + std::to_string(v.id));
        }
        return *o;
    }

    static std::string Found(const Value& v) {
        switch (v.kind) {
            case Value::Kind::NULL_VALUE:
                return "null";
            case Value::Kind::NULL_RUN:
                return "a run of nulls";
            case Value::Kind::REFERENCE:
                return "an object";
            case Value::Kind::PRIMITIVE:
                return std::string("a ") + std::string(PrimitiveTypeName(v.primitive));
        }
        return "something else";
    }

    // Accepts lo to hi inclusive. A CHAR is refused even if AsInteger yields a number for it.
    std::int64_t Integer(const Value& v, const Where& w, std::int64_t lo, std::int64_t hi) {
        std::int64_t n = 0;
        if (!v.AsInteger(n) || v.primitive == PrimitiveType::CHAR) {
            Fail(w.object.offset, w.Describe() + ": expected an integer, found " + Found(v));
        }
        if (n < lo || n > hi) {
            Fail(w.object.offset, w.Describe() + ": " + std::to_string(n) + " is out of range");
        }
        return n;
    }

    void Read(int& out, const Value& v, const Where& w) {
        // The limits are those of a 32-bit integer, so the narrowing loses nothing: 2147483648 is
        // a fault, not a negative number.
        out = static_cast<int>(Integer(v, w, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max()));
    }

    void Read(bool& out, const Value& v, const Where& w) {
        // The full 64-bit range is allowed, so the range test cannot fail here; 0 is false and any
        // other number is true.
        out = Integer(v, w, std::numeric_limits<std::int64_t>::min(),
                      std::numeric_limits<std::int64_t>::max()) != 0;
    }

    void Read(float& out, const Value& v, const Where& w) {
        double d = 0;
        if (v.kind == Value::Kind::PRIMITIVE && v.primitive == PrimitiveType::SINGLE) {
            out = v.f;  // exact, NaN payloads included
            return;
        }
        if (!v.AsDouble(d)) {
            Fail(w.object.offset, w.Describe() + ": expected a Single, found " + Found(v));
        }
        // Out of float's range the conversion is undefined; IEEE rounding would give infinity.
        constexpr double kMax = std::numeric_limits<float>::max();
        // 1e39 becomes infinity here. A NaN fails both comparisons and goes on to the cast, which
        // is defined for it.
        if (d > kMax || d < -kMax) {
            out = d > 0 ? std::numeric_limits<float>::infinity()
                        : -std::numeric_limits<float>::infinity();
            return;
        }
        out = static_cast<float>(d);
    }

    void Read(std::optional<std::string>& out, const Value& v, const Where& w) {
        if (v.kind == Value::Kind::NULL_VALUE) {
            out.reset();
            return;
        }
        if (v.kind == Value::Kind::REFERENCE) {
            const Object& o = Target(v, w);
            if (o.kind == Object::Kind::STRING) {
                const std::string& text = doc_.TextOf(o);
                // Charged for each copy, not once per string object: a text of 1000 bytes referred
                // to by 50 members costs 50000. The test precedes both the subtraction and the
                // copy.
                if (text.size() > textBudget_) {
                    Fail(w.object.offset, w.Describe() + ": more text than the stream can hold");
                }
                textBudget_ -= text.size();
                out = text;
                return;
            }
        }
        Fail(w.object.offset, w.Describe() + ": expected a string, found " + Found(v));
    }

    template <class E>
    requires std::is_enum_v<E>
    void Read(E& out, const Value& v, const Where& w) {
        // An enumeration may come as a bare integer or as a reference to an object whose single
        // member is "value__"; `n` ends up at the number in either case.
        const Value* n = &v;
        if (v.kind == Value::Kind::REFERENCE) {
            const Object& o = Target(v, w);
            const auto values = doc_.ValuesOf(o);
            // The order matters: the kind is tested before ClassOf is asked, and the count before
            // the first member name is looked at.
            if (o.kind != Object::Kind::CLASS || values.size() != 1 ||
                doc_.ClassOf(o).memberNames[0] != "value__") {
                Fail(o.offset, w.Describe() + ": expected a " +
                                   std::string(EnumBinding<E>::kTypeName) + " value");
            }
            n = &values[0];
        }
        // Only the 32-bit range is checked, so a number without a matching enumerator is kept as
        // it is.
        out = static_cast<E>(Integer(*n, w, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    }

    template <class R>
    void Read(std::shared_ptr<R>& out, const Value& v, const Where& w) {
        if (v.kind == Value::Kind::NULL_VALUE) {
            out.reset();
            return;
        }
        if (v.kind != Value::Kind::REFERENCE) {
            Fail(w.object.offset, w.Describe() + ": expected a " +
                                      std::string(RecordBinding<R>::kClassName) + ", found " +
                                      Found(v));
        }
        const Object& o = Target(v, w);
        // Each reference costs a slot, also one to a record already built, so repeated mentions
        // count as well.
        Spend(1, w);
        Built& built = built_[Index(o)];
        // A finished object is handed out again, which is how sharing in the stream becomes
        // sharing of pointers. This comes before the cycle test below, which concerns objects
        // begun but not finished.
        if (built.object) {
            out = Cast<R>(built, o, w);
            return;
        }
        if (o.kind != Object::Kind::CLASS) {
            Fail(o.offset, w.Describe() + ": expected a " +
                               std::string(RecordBinding<R>::kClassName) + " record, found " +
                               std::string(RecordTypeName(o.record)));
        }
        // Reached when filling an object leads back to that object, as in A -> B -> A. Its record
        // is not complete and not yet in built_, so there is no pointer to give.
        if (built.inProgress) {
            Fail(o.offset, w.Describe() + ": object " + std::to_string(o.id) + " contains itself");
        }
        built.inProgress = true;
        const std::string_view name = BareNameOf(o);
        bool made = false;
        // The class name in the stream chooses which concrete class of R is created, so a field
        // typed with the base receives the subclass. `made` keeps later candidates from building
        // the object again.
        ForEachConcrete<R>([&]<class S>(std::type_identity<S>) {
            if (made || name != RecordBinding<S>::kClassName) return;
            auto record = std::make_shared<S>();
            ResetRecord(*record);
            // Recurses into everything the object refers to. built.object is set only afterwards,
            // so a half-filled record is never shared.
            Fill(*record, o);
            // built_ is sized once, so `built` still refers to this object's entry.
            built.object = record;
            // Records the class actually created, not the field's R, because Cast must later undo
            // the conversion to void with that same type.
            built.tag = TypeTag<S>();
            out = std::move(record);
            made = true;
        });
        if (!made) {
            Fail(o.offset, w.Describe() + ": a " + std::string(doc_.ClassOf(o).name) +
                               " cannot stand for a " + std::string(RecordBinding<R>::kClassName));
        }
        // A fault above skips this, which does no harm: the exception ends the pass and the table
        // goes with it.
        built.inProgress = false;
    }

    // An object in the stream is untouched (no object, not in progress), being filled (in
    // progress) or finished (object and tag set). The tag is the only record of the type behind
    // the void pointer.
    struct Built {
        std::shared_ptr<void> object;
        const void* tag = nullptr;
        bool inProgress = false;
    };

    struct ClassCache {
        std::string_view bare;
        bool bareKnown = false;
        std::deque<std::pair<const void*, std::vector<int>>> fieldMaps;  // stable references
    };

    // The void pointer is first cast to the exact class S it was made from, and only then
    // converted to R. Going straight to R would give a wrong address where the base part does not
    // lie at the start of S. If no concrete class of R has the tag, the object was built for a
    // field of an unrelated type and the read fails.
    template <class R>
    std::shared_ptr<R> Cast(const Built& b, const Object& o, const Where& w) {
        std::shared_ptr<R> out;
        ForEachConcrete<R>([&]<class S>(std::type_identity<S>) {
            if (!out && b.tag == TypeTag<S>()) out = std::static_pointer_cast<S>(b.object);
        });
        if (!out) {
            Fail(o.offset, w.Describe() + ": object " + std::to_string(o.id) + " is not a " +
                               std::string(RecordBinding<R>::kClassName));
        }
        return out;
    }

    // The form in the stream decides how it is read, not K: a list field accepts a plain array and
    // an array field accepts a list object. A list with _size 3 over a backing array of 4 gives 3
    // elements; a plain array gives its whole length.
    template <class T, SequenceKind K>
    void Read(Sequence<T, K>& out, const Value& v, const Where& w) {
        if (v.kind == Value::Kind::NULL_VALUE) {
            out.setNull();
            return;
        }
        if (v.kind != Value::Kind::REFERENCE) {
            Fail(w.object.offset, w.Describe() + ": expected a list or array, found " + Found(v));
        }
        const Object* o = &Target(v, w);
        std::uint64_t size = 0;
        bool sized = false;
        if (o->kind == Object::Kind::CLASS) {
            // A generic list: the first _size slots of its backing array.
            const ClassInfo& ci = doc_.ClassOf(*o);
            const auto values = doc_.ValuesOf(*o);
            const Value* items = nullptr;
            const Value* count = nullptr;
            // Found by name, so the order of the members and any others beside them do not matter.
            for (std::size_t m = 0; m < ci.memberNames.size(); ++m) {
                if (ci.memberNames[m] == "_items") items = &values[m];
                if (ci.memberNames[m] == "_size") count = &values[m];
            }
            if (!items || !count) {
                Fail(o->offset, w.Describe() + ": a " + ci.name + " is not a list");
            }
            // The lower limit 0 keeps a negative count from turning into a huge unsigned size.
            size = static_cast<std::uint64_t>(Integer(*count, Where{*o, ci.name, "_size"}, 0,
                                                      std::numeric_limits<std::int32_t>::max()));
            sized = true;
            if (items->kind == Value::Kind::NULL_VALUE) {
                if (size != 0)
                    Fail(o->offset, w.Describe() + ": a list of " + std::to_string(size) +
                                        " items without an array");
                // A list object without a backing array is an empty list; only a null in place of
                // the list itself gives a null sequence.
                out.clear();
                return;
            }
            if (items->kind != Value::Kind::REFERENCE) {
                Fail(o->offset, w.Describe() + ": the list's items are " + Found(*items));
            }
            // From here on `o` is the backing array, so lists and plain arrays share the checks
            // and the loop below.
            o = &Target(*items, w);
        }
        if (o->kind != Object::Kind::ARRAY) {
            Fail(o->offset, w.Describe() + ": expected an array, found " +
                                std::string(RecordTypeName(o->record)));
        }
        const ArrayInfo& info = doc_.ArrayOf(*o);
        if (info.lengths.size() != 1) {
            Fail(o->offset, w.Describe() + ": a " + std::to_string(info.lengths.size()) +
                                "-dimensional array");
        }
        if (!sized) size = info.total;
        // Spare capacity behind the list's items is normal, but a count beyond the array has no
        // values to read.
        if (size > info.total) {
            Fail(o->offset, w.Describe() + ": a list of " + std::to_string(size) +
                                " items in an array of " + std::to_string(info.total));
        }
        // Must come before reserve: a run of nulls takes a few bytes whatever its count, so the
        // declared size alone could ask for far more memory than the stream justifies.
        Spend(size, w);
        std::vector<T>& items = out.items();
        items.clear();
        items.reserve(size);
        for (const Value& item : doc_.ValuesOf(*o)) {
            // Leaves the spare slots of a list's backing array unread.
            if (items.size() == size) break;
            if (item.kind == Value::Kind::NULL_RUN) {
                // One run stands for many slots and may reach into the spare capacity, so it is
                // cut to what is still wanted: with 4 of 6 elements read, a run of 5 adds 2.
                const std::uint64_t n = std::min<std::uint64_t>(item.count, size - items.size());
                if constexpr (kIsPrimitive<T>) {
                    Fail(o->offset, w.Describe() + ": null in a list of " +
                                        std::string(PrimitiveTypeName(PrimitiveOf<T>())));
                }
                // The new elements are default values, which for strings and records means null.
                items.resize(items.size() + n);
                continue;
            }
            if constexpr (kIsPrimitive<T>) {
                if (item.kind == Value::Kind::NULL_VALUE) {
                    Fail(o->offset, w.Describe() + ": null in a list of " +
                                        std::string(PrimitiveTypeName(PrimitiveOf<T>())));
                }
            }
            // Read into a local first, because a std::vector<bool> has no bool& to offer for an
            // element in place.
            T element{};
            Read(element, item, w);
            items.push_back(std::move(element));
        }
    }

    struct MapKey {
        std::uint32_t classIndex;
        const void* record;
        bool operator==(const MapKey&) const = default;
    };
    struct MapKeyHash {
        std::size_t operator()(const MapKey& k) const {
            return std::hash<const void*>()(k.record) ^
                   (std::size_t{k.classIndex} * 0x9E3779B97F4A7C15ULL);
        }
    };

    // Held by reference, and cached names are views into it, so the document must outlive the
    // decoder.
    const Document& doc_;
    std::uint64_t budget_;
    std::uint64_t textBudget_;
    std::vector<Built> built_;         // by object index
    std::vector<ClassCache> classes_;  // by class index
};

}  // namespace ks::serial::detail
