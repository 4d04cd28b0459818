#pragma once
// A parsed stream as JSON: header, libraries, the object tree from the root (each object in
// full where it is first met, "$ref" after), and the records in stream order.
#include <nlohmann/json.hpp>

#include <string_view>

#include "serial/nrbf_document.h"

namespace ks::serial {

// The document must have been read with ReadOptions::logRecords for the "records" list.
nlohmann::ordered_json DocumentToJson(const Document& doc, std::string_view fileName);

}  // namespace ks::serial
