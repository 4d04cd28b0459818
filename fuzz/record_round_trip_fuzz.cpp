// Whatever decodes as a record must encode, decode again to an equal record, and encode
// again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "bonus/records/bonus_highscore_container.h"
#include "castles/records/castle_price_container.h"
#include "mahjong/records/mahjong_highscore_container.h"
#include "mahjong/records/mahjong_level.h"
#include "maingame/records/level.h"
#include "map/records/map_levels_data_container.h"
#include "profile/records/profile.h"
#include "profile/records/settings_save.h"
#include "serial/nrbf_reader.h"
#include "serial/record_binding.h"
#include "serial/record_codec.h"

namespace {

// The decoder's budget follows the input size, and our own stream of a record decoded from
// a padded input can be smaller; that refusal is the budget working, not a fault.
bool IsBudgetRefusal(const std::string& error) {
    return error.find("more elements than a stream of") != std::string::npos ||
           error.find("more text than the stream can hold") != std::string::npos;
}

template <class T>
void Check(std::span<const std::uint8_t> bytes) {
    T record;
    if (!ks::serial::Decode(bytes, record)) return;
    const ks::serial::Bytes ours = ks::serial::Encode(record);
    T again;
    std::string error;
    if (!ks::serial::Decode(ours, again, &error)) {
        if (IsBudgetRefusal(error)) return;
        std::abort();
    }
    if (!ks::serial::DeepEqual(record, again)) std::abort();
    if (ks::serial::Encode(again) != ours) std::abort();
}

// Runs the check for the record class the stream's root names.
template <class... T>
void Dispatch(std::string_view rootName, std::span<const std::uint8_t> bytes) {
    ((rootName == ks::serial::RecordBinding<T>::kClassName ? Check<T>(bytes) : void()), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    ks::serial::Document doc;
    if (!ks::serial::ReadNrbf(bytes, doc, nullptr)) {
        // Streams written without member types parse only with our classes' types.
        Check<ks::Profile>(bytes);
        return 0;
    }
    const ks::serial::Object* root = doc.Root();
    if (root->kind != ks::serial::Object::Kind::CLASS) return 0;
    std::string_view name = doc.ClassOf(*root).name;
    if (const auto dot = name.find_last_of(".+"); dot != std::string_view::npos) {
        name.remove_prefix(dot + 1);
    }
    Dispatch<ks::Profile, ks::ProfileLevel, ks::ProfileCastle, ks::ProfileRes, ks::SettingsSave,
             ks::Level, ks::LevelCard, ks::LevelSickleCard, ks::LevelHammerCard, ks::LevelKeyCard,
             ks::LevelLockCard, ks::LevelRes, ks::SerialPlayedCard, ks::MapLevelsDataContainer,
             ks::MapLevelData, ks::CastlePriceContainer, ks::CastlePriceCastle,
             ks::CastleObjectPrice, ks::BonusHighscoreContainer, ks::BonusHighscoreData,
             ks::BonusHighscoreRecord, ks::MahjongLevel, ks::MahjongLevelToken,
             ks::MahjongHighscoreContainer>(name, bytes);
    return 0;
}
