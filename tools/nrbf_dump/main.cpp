// nrbf-dump FILE              prints any save-format stream as JSON
// nrbf-dump --as CLASS FILE   decodes the stream as that record class and prints the record
// nrbf-dump --list            names the record classes --as accepts
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "nrbf_json.h"
#include "record_json.h"
#include "serial/nrbf_reader.h"

namespace {

int Usage() {
    std::cerr << "usage: nrbf-dump [--as CLASS] FILE\n       nrbf-dump --list\n";
    return 2;
}

// Strings from a stream may hold invalid UTF-8, on which a plain dump() would throw; the replace
// handler prints U+FFFD for the bad bytes instead.
void Print(const nlohmann::ordered_json& j) {
    std::cout << j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (auto name : ks::serial::RecordNames()) std::cout << name << "\n";
        return 0;
    }
    std::string as;
    if (args.size() == 3 && args[0] == "--as") {
        as = args[1];
        // Dropping the option and the class name leaves the file as args[0], so the checks and
        // messages below serve both forms.
        args.erase(args.begin(), args.begin() + 2);
    }
    // A lone "--as" or an unknown option ends here rather than being opened as a file, as does a
    // class name given without a file.
    if (args.size() != 1 || args[0].starts_with("--")) return Usage();

    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::cerr << "nrbf-dump: cannot open " << args[0] << "\n";
        return 1;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // With a class named, the stream goes through that record's decoder; otherwise the generic
    // reader below handles it.
    if (!as.empty()) {
        nlohmann::ordered_json j;
        std::string error;
        if (!ks::serial::RecordToJson(as, bytes, j, &error)) {
            std::cerr << "nrbf-dump: " << args[0] << ": " << error << "\n";
            return 1;
        }
        Print(j);
        return 0;
    }
    ks::serial::Document doc;
    ks::serial::ReadError error;
    ks::serial::ReadOptions options;
    // DocumentToJson lists doc.records, which this option fills.
    options.logRecords = true;
    options.oracle = &ks::serial::RecordOracle();
    if (!ks::serial::ReadNrbf(bytes, doc, &error, options)) {
        std::cerr << "nrbf-dump: " << args[0] << ": " << error.ToString() << "\n";
        return 1;
    }
    // Only the last path component is printed; without a slash the whole argument is the name.
    const auto slash = args[0].find_last_of('/');
    Print(ks::serial::DocumentToJson(
        doc, slash == std::string::npos ? args[0] : args[0].substr(slash + 1)));
    return 0;
}
