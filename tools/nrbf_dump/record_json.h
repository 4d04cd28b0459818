#pragma once
// Decoding a stream as one of our record classes, by name, and printing the record.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "serial/nrbf_reader.h"

namespace ks::serial {

// Every record class that can be the root of a stream, by class name.
std::vector<std::string_view> RecordNames();

// False with `error` set when the name is unknown or the stream is not such a record.
bool RecordToJson(std::string_view className, std::span<const std::uint8_t> bytes,
                  nlohmann::ordered_json& out, std::string* error);

// Member types of all our classes, for streams written without them.
const TypeOracle& RecordOracle();

}  // namespace ks::serial
