/*
 * Ties the stream parser, the typed decoder and the encoder together for one record type, and
 * walks records field by field for comparison and visiting. Decode first parses the bytes into a
 * Document and then fills a fresh record from it; faults of both stages reach the caller as
 * ReadError text. RecordEqual and VisitRecord go through the bound fields and hand each to
 * FieldEqual or VisitField, which recurse through pointers and sequences back into the record
 * walk. A pointer is followed by the dynamic type of its object, so a listed subclass held through
 * its base is walked with its own field list.
 */
#pragma once
// The definitions behind record_codec.h and record_visitor.h. A records .cpp includes this
// and instantiates them for its classes with KS_SERIAL_RECORD(T), inside ks::serial.
#include <cstring>
#include <new>
#include <typeinfo>

#include "serial/nrbf_reader.h"
#include "serial/record_codec.h"
#include "serial/record_decoder.h"
#include "serial/record_encoder.h"
#include "serial/record_traits.h"
#include "serial/record_visitor.h"

namespace ks::serial {

template <class T>
Bytes Encode(const T& record) {
    return detail::RecordEncoder().Run(record);
}

// ReadNrbf returns false for bytes it cannot parse, while RecordDecoder throws DecodeFault for a
// parsed stream that does not fit T. `out` is assigned only as the last step of the try block,
// which is what keeps it untouched in both cases.
template <class T>
bool Decode(std::span<const std::uint8_t> bytes, T& out, std::string* error) {
    Document doc;
    ReadError readError;
    ReadOptions options;
    options.oracle = &detail::ShapeOracle::For<T>();
    if (!ReadNrbf(bytes, doc, &readError, options)) {
        if (error) *error = readError.ToString();
        return false;
    }
    try {
        T record;
        // Clears whatever values T's constructor gave the fields, because the decoder does not
        // touch a field whose member the stream lacks.
        detail::ResetRecord(record);
        detail::RecordDecoder(doc).Root(record);
        out = std::move(record);
        return true;
    } catch (const detail::DecodeFault& f) {
        if (error) *error = ReadError{f.offset, f.text}.ToString();
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
    }
    return false;
}

namespace detail {

// Compares representation, not value: a NaN equals a NaN with the same bits, and 0.0 differs from
// -0.0, where == would say the opposite in both cases.
inline bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <class M>
bool FieldEqual(const M& a, const M& b);

template <class R>
bool RecordEqual(const R& a, const R& b) {
    bool equal = true;
    ForEachField<R>(
        [&](const auto& f, auto) { equal = equal && FieldEqual(a.*(f.member), b.*(f.member)); });
    return equal;
}

// The dynamic types must match exactly. The fold then looks for that type among the listed
// subclasses, and the cast to S makes the fields of S count, not just those of R. `done` keeps
// later entries from comparing again; with no hit, R's own field list is used.
template <class R>
bool PointeeEqual(const R& a, const R& b) {
    if (typeid(a) != typeid(b)) return false;
    bool done = false;
    bool equal = false;
    [&]<class... S>(TypeList<S...>) {
        ((!done && typeid(a) == typeid(S)
              ? (equal = RecordEqual(static_cast<const S&>(a), static_cast<const S&>(b)),
                 done = true)
              : false),
         ...);
    }(typename SubclassesOf<R>::type{});
    return done ? equal : RecordEqual(a, b);
}

template <class M>
bool FieldEqual(const M& a, const M& b) {
    if constexpr (std::is_same_v<M, float>) {
        return SameBits(a, b);
    } else if constexpr (IsShared<M>::value) {
        if (!a || !b) return !a && !b;
        return a == b || PointeeEqual(*a, *b);
    } else if constexpr (IsSequence<M>::value) {
        // A null sequence and an empty one are different. The sizes must agree before the loop,
        // which indexes b by a's size.
        if (a.isNull() != b.isNull() || a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (!FieldEqual<typename M::value_type>(a[k], b[k])) return false;
        }
        return true;
    } else {
        return a == b;
    }
}

template <class M>
void VisitField(const M& m, RecordVisitor& v);

template <class R>
void VisitRecord(const R& record, RecordVisitor& v) {
    v.BeginRecord(RecordBinding<R>::kClassName);
    ForEachField<R>([&](const auto& f, auto) {
        v.FieldName(f.name);
        VisitField(record.*(f.member), v);
    });
    v.EndRecord();
}

template <class R>
void VisitPointee(const R& record, RecordVisitor& v) {
    bool done = false;
    [&]<class... S>(TypeList<S...>) {
        ((!done && typeid(record) == typeid(S)
              ? (VisitRecord(static_cast<const S&>(record), v), done = true)
              : false),
         ...);
    }(typename SubclassesOf<R>::type{});
    if (!done) VisitRecord(record, v);
}

template <class M>
void VisitField(const M& m, RecordVisitor& v) {
    if constexpr (std::is_same_v<M, int>) {
        v.Int(m);
    } else if constexpr (std::is_same_v<M, float>) {
        v.Float(m);
    } else if constexpr (std::is_same_v<M, bool>) {
        v.Bool(m);
    } else if constexpr (kIsString<M>) {
        v.String(m);
    } else if constexpr (std::is_enum_v<M>) {
        v.Enum(EnumBinding<M>::kTypeName, static_cast<std::int32_t>(m));
    } else if constexpr (IsShared<M>::value) {
        if (m) {
            VisitPointee(*m, v);
        } else {
            v.Null();
        }
    } else if constexpr (IsSequence<M>::value) {
        if (m.isNull()) {
            // Null stands for the whole sequence, so no BeginSequence or EndSequence accompanies
            // it.
            v.Null();
            return;
        }
        v.BeginSequence(M::kKind == SequenceKind::LIST, m.size());
        for (std::size_t k = 0; k < m.size(); ++k) {
            VisitField<typename M::value_type>(m[k], v);
        }
        v.EndSequence();
    }
}

}  // namespace detail

template <class T>
bool DeepEqual(const T& a, const T& b) {
    return detail::RecordEqual(a, b);
}

template <class T>
void Visit(const T& record, RecordVisitor& visitor) {
    detail::VisitRecord(record, visitor);
}

}  // namespace ks::serial

// Instantiates the codec entry points for one record class. Use inside ks::serial.
#define KS_SERIAL_RECORD(T)                                                   \
    template Bytes Encode<T>(const T&);                                       \
    template bool Decode<T>(std::span<const std::uint8_t>, T&, std::string*); \
    template bool DeepEqual<T>(const T&, const T&);                           \
    template void Visit<T>(const T&, RecordVisitor&)
