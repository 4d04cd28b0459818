// nrbf_fuzz_seeds DIR: writes one encoded sample of each root record class into DIR.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "sample_records.h"
#include "serial/record_codec.h"

namespace {

// Encodes the sample records and writes each stream to its own file, as starting input for
// fuzzing. main creates the folder before the first Write, because an ofstream does not make
// missing directories. Files are opened in binary mode and truncated, so a second run replaces
// seeds of the same name.
void Write(const std::filesystem::path& dir, const std::string& name,
           const ks::serial::Bytes& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nrbf_fuzz_seeds DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    using namespace ks::testing;
    Write(dir, "profile.dat", ks::serial::Encode(SampleProfile()));
    // A default-constructed Profile gives a second profile seed, holding the record's initial
    // values instead of sample data.
    Write(dir, "profile_new.dat", ks::serial::Encode(ks::Profile()));
    Write(dir, "level.bytes", ks::serial::Encode(SampleLevel()));
    Write(dir, "settings.dat", ks::serial::Encode(SampleSettings()));
    Write(dir, "map.bytes", ks::serial::Encode(SampleMap()));
    Write(dir, "castles.bytes", ks::serial::Encode(SampleCastles()));
    Write(dir, "highscores.dat", ks::serial::Encode(SampleBonusHighscores()));
    Write(dir, "mahjong_level.bytes", ks::serial::Encode(SampleMahjongLevel()));
    Write(dir, "highscoresMJ.dat", ks::serial::Encode(SampleMahjongHighscores()));
    return 0;
}
