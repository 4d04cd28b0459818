#pragma once
// Walks a typed record field by field, for printing and inspection tools. Visit is defined
// for every record class, like Encode and Decode.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ks::serial {

class RecordVisitor {
  public:
    virtual ~RecordVisitor() = default;

    virtual void BeginRecord(std::string_view className) = 0;
    virtual void EndRecord() = 0;
    // Names the field whose value comes next.
    virtual void FieldName(std::string_view name) = 0;

    virtual void Int(int v) = 0;
    virtual void Float(float v) = 0;
    virtual void Bool(bool v) = 0;
    virtual void String(const std::optional<std::string>& v) = 0;
    virtual void Enum(std::string_view typeName, std::int32_t v) = 0;
    virtual void Null() = 0;  // a null record, list or array
    virtual void BeginSequence(bool isList, std::size_t size) = 0;
    virtual void EndSequence() = 0;
};

template <class T>
void Visit(const T& record, RecordVisitor& visitor);

}  // namespace ks::serial
