// A record in a file of its own: read when it decodes; otherwise whatever stands in its place
// is set aside (never overwritten) with one log line, and a best-time file starts again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "profile/record_file.h"
#include "profile/records/settings_save.h"
#include "profile_test_util.h"
#include "serial/record_codec.h"

namespace ks::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFile = "/record.dat";

// What Put leaves at kFile before the read. Two of the four cannot be read: a file that is no
// record, and a folder where a file belongs.
enum class Stands { NOTHING, RECORD, GARBAGE, FOLDER };

void Put(SaveFolder& f, Stands what) {
    SettingsSave s;
    // A volume of 0.25 tells a value read from disk apart from the 0.9 that the first test leaves
    // in the record.
    s.musicVolume = 0.25f;
    switch (what) {
        case Stands::NOTHING:
            break;
        case Stands::RECORD:
            f.storage.Write(kFile, serial::Encode(s));
            break;
        case Stands::GARBAGE:
            f.WriteRaw(kFile, "not a record at all");
            break;
        case Stands::FOLDER:
            // The inner folder keeps record.dat from being empty, so neither a plain remove nor a
            // file renamed over it can clear the way.
            fs::create_directories(f.dir.path / "record.dat" / "inside");
            break;
    }
}

TEST(RecordFile, ReadsWhatDecodesAndSetsAsideWhatDoesNot) {
    struct Case {
        const char* name;
        Stands stands;
        RecordFileRead read;
        float volume;  // what the record holds afterwards
        bool keptAside;
    };
    // The expected defaults come from a new record, so the table stays right when the default
    // volume changes.
    const SettingsSave fresh;
    const Case cases[] = {
        {"nothing there", Stands::NOTHING, RecordFileRead::MISSING, fresh.musicVolume, false},
        {"a record", Stands::RECORD, RecordFileRead::READ, 0.25f, false},
        {"a damaged file", Stands::GARBAGE, RecordFileRead::SET_ASIDE, fresh.musicVolume, true},
        {"a folder", Stands::FOLDER, RecordFileRead::SET_ASIDE, fresh.musicVolume, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new folder, so the name for what is set aside ends in 1 both times.
        SaveFolder f;
        Put(f, c.stands);
        LogCapture log;
        SettingsSave s;
        s.musicVolume = 0.9f;  // left over from before: never kept when nothing is read
        EXPECT_EQ(ReadRecordFile(f.storage, kFile, s, "records", "a new one is used"), c.read);
        EXPECT_FLOAT_EQ(s.musicVolume, c.volume);
        EXPECT_EQ(f.storage.isTaken("/record.dat.damaged-1"), c.keptAside);
        // True for the readable record alone: reading does not create a missing file, and what was
        // set aside leaves its old place empty.
        EXPECT_EQ(f.storage.isTaken(kFile), c.stands != Stands::NOTHING && !c.keptAside);
        EXPECT_EQ(log.Count("records: /record.dat is unreadable"), c.keptAside ? 1 : 0)
            << ::testing::PrintToString(log.lines);
        EXPECT_EQ(log.Count("a new one is used, the old file is kept as"), c.keptAside ? 1 : 0);
    }
}

TEST(RecordFile, ABestTimeFileIsRepairedWhenReadAndWrittenAgainOtherwise) {
    for (Stands stands : {Stands::NOTHING, Stands::RECORD, Stands::GARBAGE, Stands::FOLDER}) {
        SCOPED_TRACE(static_cast<int>(stands));
        SaveFolder f;
        Put(f, stands);
        LogCapture log;
        int repaired = 0;
        // The callback runs once for a record that decodes, and 0.25 comes back. In the other
        // three cases a default record comes back and the count stays 0.
        const SettingsSave s =
            LoadRecordFile<SettingsSave>(f.storage, kFile, [&](SettingsSave&) { ++repaired; });
        EXPECT_EQ(repaired, stands == Stands::RECORD ? 1 : 0);
        EXPECT_FLOAT_EQ(s.musicVolume,
                        stands == Stands::RECORD ? 0.25f : SettingsSave().musicVolume);
        // What is there now reads back as what was loaded.
        const auto bytes = f.storage.Read(kFile);
        // Stops here on an empty result, since the next lines dereference bytes.
        ASSERT_TRUE(bytes) << "a readable file stands in its place";
        SettingsSave back;
        ASSERT_TRUE(serial::Decode(*bytes, back));
        EXPECT_TRUE(serial::DeepEqual(back, s));
    }
}

}  // namespace
}  // namespace ks::test
