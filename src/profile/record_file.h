#pragma once
// A record kept in a file of its own in the data folder (the best-time files): read it, or,
// when it is missing or damaged, start from `fresh` and write that at once. A damaged file is
// kept aside, never overwritten. `repair` fills what an older file lacks.
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/storage.h"
#include "serial/record_codec.h"

namespace ks {

template <class Record, class Repair>
Record LoadRecordFile(Storage& storage, std::string_view file, Repair repair) {
    Record r;
    if (auto bytes = storage.Read(file)) {
        std::string error;
        if (serial::Decode(*bytes, r, &error)) {
            repair(r);
            return r;
        }
        Log("best times: " + std::string(file) + " is damaged (" + error + ")");
        storage.KeepAside(file);
        r = Record();
    }
    storage.Write(file, serial::Encode(r));
    return r;
}

}  // namespace ks
