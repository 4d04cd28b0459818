#pragma once
// How a record class tells the codec about itself: its class name and its fields, listed
// once, in saved order. Encoding, decoding, comparison and printing all come from that list.
//
//   template <>
//   struct ks::serial::RecordBinding<MapLevelData> {
//       static constexpr std::string_view kClassName = "MapLevelData";
//       static constexpr auto Fields() {
//           using R = MapLevelData;
//           return std::make_tuple(serial::Field("x", &R::x), serial::Field("y", &R::y), ...);
//       }
//   };
//
// A field is an int, float or bool, a std::optional<std::string> (null allowed), an enum with
// an EnumBinding, a std::shared_ptr to another record, or a List/Array of those. A record
// with subclasses names them (`using Subclasses = TypeList<...>`); a pointer to the base then
// holds any of them and is saved under the object's own class name. A subclass lists its own
// fields first and then its base's, the order .NET gives inherited public fields.
#include <string_view>
#include <tuple>

namespace ks::serial {

// The library our classes are recorded under in every stream.
inline constexpr std::string_view kRecordLibrary =
    "Keepstone, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

template <class T>
struct RecordBinding;  // specialised next to each record class

template <class E>
struct EnumBinding;  // specialised next to each saved enumeration: kTypeName

template <class... T>
struct TypeList {};

template <class C, class M>
struct FieldDef {
    std::string_view name;
    M C::*member;
};

template <class C, class M>
constexpr FieldDef<C, M> Field(std::string_view name, M C::*member) {
    return {name, member};
}

}  // namespace ks::serial
