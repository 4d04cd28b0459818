#pragma once
// What the codec knows about a field's C++ type: how it is declared on the wire, and the
// class metadata of records, enumerations and generic lists. Used by the encoder, the
// decoder and the printers; not needed by record code.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "serial/nrbf_enums.h"
#include "serial/nrbf_writer.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks::serial::detail {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "records assume 32-bit int and float");

template <class T>
struct IsSequence : std::false_type {};
template <class T, SequenceKind K>
struct IsSequence<Sequence<T, K>> : std::true_type {};

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Pointee = T;
};

template <class T>
inline constexpr bool kIsPrimitive =
    std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>;

template <class T>
inline constexpr bool kIsString = std::is_same_v<T, std::optional<std::string>>;

template <class T>
constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return PrimitiveType::BOOLEAN;
    } else if constexpr (std::is_same_v<T, int>) {
        return PrimitiveType::INT32;
    } else {
        static_assert(std::is_same_v<T, float>);
        return PrimitiveType::SINGLE;
    }
}

// Calls fn(field, index) for every field of record R, in saved order.
template <class R, class Fn>
constexpr void ForEachField(Fn&& fn) {
    constexpr auto fields = RecordBinding<R>::Fields();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (fn(std::get<I>(fields), std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(fields)>>{});
}

template <class R>
constexpr std::size_t FieldCount() {
    return std::tuple_size_v<decltype(RecordBinding<R>::Fields())>;
}

template <class R>
struct SubclassesOf {
    using type = TypeList<>;
};
template <class R>
requires requires {
    typename RecordBinding<R>::Subclasses;
}
struct SubclassesOf<R> {
    using type = typename RecordBinding<R>::Subclasses;
};

// Calls fn(type_identity<S>) for R and for every subclass R declares.
template <class R, class Fn>
constexpr void ForEachConcrete(Fn&& fn) {
    fn(std::type_identity<R>{});
    [&]<class... S>(TypeList<S...>) {
        (fn(std::type_identity<S>{}), ...);
    }(typename SubclassesOf<R>::type{});
}

// A stable address per type: tells decoded objects apart by their real class, and the
// kinds of things the encoder gives ids to.
template <class T>
const void* TypeTag() {
    static const char tag = 0;
    return &tag;
}

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The assembly-qualified name of a list's element type, as a generic argument.
template <class E>
std::string GenericArgument() {
    if constexpr (kIsPrimitive<E>) {
        constexpr auto p = PrimitiveOf<E>();
        return "System." + std::string(PrimitiveTypeName(p)) + ", " + std::string(kSystemLibrary);
    } else if constexpr (kIsString<E>) {
        return "System.String, " + std::string(kSystemLibrary);
    } else {
        static_assert(IsShared<E>::value, "list elements are primitives, strings or records");
        return std::string(RecordBinding<typename IsShared<E>::Pointee>::kClassName) + ", " +
               std::string(kRecordLibrary);
    }
}

template <class E>
const std::string& ListClassName() {
    static const std::string name =
        "System.Collections.Generic.List`1[[" + GenericArgument<E>() + "]]";
    return name;
}

// How an array of E is declared as a member.
template <class E>
MemberType ArrayMemberType() {
    MemberType t;
    if constexpr (kIsPrimitive<E>) {
        t.binaryType = BinaryType::PRIMITIVE_ARRAY;
        t.primitive = PrimitiveOf<E>();
    } else if constexpr (kIsString<E>) {
        t.binaryType = BinaryType::STRING_ARRAY;
    } else {
        static_assert(IsShared<E>::value, "array elements are primitives, strings or records");
        t.binaryType = BinaryType::CLASS;
        t.className = std::string(RecordBinding<typename IsShared<E>::Pointee>::kClassName) + "[]";
    }
    return t;
}

template <class M>
MemberType MemberTypeOf() {
    MemberType t;
    if constexpr (kIsPrimitive<M>) {
        t.binaryType = BinaryType::PRIMITIVE;
        t.primitive = PrimitiveOf<M>();
    } else if constexpr (kIsString<M>) {
        t.binaryType = BinaryType::STRING;
    } else if constexpr (std::is_enum_v<M>) {
        t.binaryType = BinaryType::CLASS;
        t.className = std::string(EnumBinding<M>::kTypeName);
    } else if constexpr (IsShared<M>::value) {
        t.binaryType = BinaryType::CLASS;
        t.className = std::string(RecordBinding<typename IsShared<M>::Pointee>::kClassName);
    } else if constexpr (IsSequence<M>::value) {
        if constexpr (M::kKind == SequenceKind::LIST) {
            t.binaryType = BinaryType::SYSTEM_CLASS;
            t.className = ListClassName<typename M::value_type>();
        } else {
            t = ArrayMemberType<typename M::value_type>();
        }
    } else {
        static_assert(sizeof(M) == 0, "unsupported field type");
    }
    return t;
}

template <class R>
const ClassShape& RecordShape() {
    static const ClassShape shape = [] {
        ClassShape s;
        s.name = std::string(RecordBinding<R>::kClassName);
        ForEachField<R>([&](const auto& f, auto) {
            using M = std::remove_cvref_t<decltype(std::declval<R&>().*(f.member))>;
            s.memberNames.emplace_back(f.name);
            s.memberTypes.push_back(MemberTypeOf<M>());
        });
        return s;
    }();
    return shape;
}

template <class E>
const ClassShape& EnumShape() {
    static const ClassShape shape = [] {
        static_assert(sizeof(E) == 4, "saved enumerations are 32-bit");
        ClassShape s;
        s.name = std::string(EnumBinding<E>::kTypeName);
        s.memberNames = {"value__"};
        MemberType t;
        t.binaryType = BinaryType::PRIMITIVE;
        t.primitive = PrimitiveType::INT32;
        s.memberTypes = {t};
        return s;
    }();
    return shape;
}

template <class E>
const ClassShape& ListShape() {
    static const ClassShape shape = [] {
        ClassShape s;
        s.name = ListClassName<E>();
        s.system = true;
        s.memberNames = {"_items", "_size", "_version"};
        MemberType count;
        count.binaryType = BinaryType::PRIMITIVE;
        count.primitive = PrimitiveType::INT32;
        s.memberTypes = {ArrayMemberType<E>(), count, count};
        return s;
    }();
    return shape;
}

// The backing array's length after adding n items one by one to a new list (the array a
// .NET reader of our files would also have had).
inline std::size_t ListCapacity(std::size_t n) {
    if (n == 0) return 0;
    std::size_t c = 4;
    while (c < n) c *= 2;
    return c;
}

}  // namespace ks::serial::detail
