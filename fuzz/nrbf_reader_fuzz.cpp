// Any bytes: the reader either refuses them with an offset inside the input or gives a
// document that the dump printer and every record decoder can walk.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "nrbf_json.h"
#include "record_json.h"
#include "serial/nrbf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    ks::serial::Document doc;
    ks::serial::ReadError error;
    ks::serial::ReadOptions options;
    options.logRecords = true;
    options.oracle = &ks::serial::RecordOracle();
    if (ks::serial::ReadNrbf(bytes, doc, &error, options)) {
        if (doc.streamEnd > size || !doc.Root()) std::abort();
        const auto json = ks::serial::DocumentToJson(doc, "input");
        (void)json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else if (error.offset > size || error.fault.empty()) {
        std::abort();
    }
    // Decode as the record the root names (when it is one of ours), and as a profile, which
    // has the most members to get wrong.
    std::string rootName = "Profile";
    if (const ks::serial::Object* root = doc.Root();
        root && root->kind == ks::serial::Object::Kind::CLASS) {
        rootName = doc.ClassOf(*root).name;
    }
    for (const std::string& name : {rootName, std::string("Profile")}) {
        nlohmann::ordered_json out;
        std::string message;
        if (!ks::serial::RecordToJson(name, bytes, out, &message) && message.empty()) std::abort();
        if (name == "Profile") break;
    }
    return 0;
}
