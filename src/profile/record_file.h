#pragma once
// A record kept in a file of its own in the data folder (the settings, each player's profile,
// the best-time files). Reading never throws and never overwrites what it cannot read:
// whatever stands in the file's place and is not the record (a damaged file, a folder) is set
// aside under a new name, and one log line says so.
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/storage.h"
#include "serial/record_codec.h"

namespace ks {

// What ReadRecordFile found.
enum class RecordFileRead {
    READ,       // the record was read
    MISSING,    // nothing stands under that name
    SET_ASIDE,  // something unreadable stood there and was set aside
};

// Reads `file` into `r`. When it is not READ, `r` is a fresh record. The log line starts with
// `what` (whose file it is) and ends with `then` (what the caller does instead).
template <class Record>
RecordFileRead ReadRecordFile(Storage& storage, std::string_view file, Record& r,
                              std::string_view what, std::string_view then) {
    if (!storage.isTaken(file)) {
        r = Record();
        return RecordFileRead::MISSING;
    }
    const std::optional<Bytes> bytes = storage.Read(file);
    std::string error = "it cannot be read";
    if (bytes && serial::Decode(*bytes, r, &error)) return RecordFileRead::READ;
    r = Record();
    const std::optional<std::string> aside = storage.KeepAside(file);
    Log(std::string(what) + ": " + std::string(file) + " is unreadable (" + error + "); " +
        std::string(then) + ", the old file is kept as " + aside.value_or("(could not be moved)"));
    return RecordFileRead::SET_ASIDE;
}

// The best-time files: the record read, or, when it is missing or unreadable, a fresh one
// written at once. `repair` fills what an older file lacks.
template <class Record, class Repair>
Record LoadRecordFile(Storage& storage, std::string_view file, Repair repair) {
    Record r;
    if (ReadRecordFile(storage, file, r, "best times", "they start empty") ==
        RecordFileRead::READ) {
        repair(r);
        return r;
    }
    storage.Write(file, serial::Encode(r));
    return r;
}

}  // namespace ks
