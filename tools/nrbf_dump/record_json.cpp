/*
 * Decodes a byte stream into a record type chosen at run time by its class name, and turns the
 * record into JSON. RecordToJson looks the name up in a static table whose entries each point to a
 * Print instantiation; that one decodes the bytes and lets Visit drive a JsonBuilder over the
 * result. The type oracle is a separate service for the generic reader: it passes a question about
 * a class's member types to one oracle per root record until one answers. A new root record needs
 * a table entry, and an oracle entry unless an existing one covers it.
 */
#include "record_json.h"

#include <vector>

#include "bonus/records/bonus_highscore_container.h"
#include "castles/records/castle_price_container.h"
#include "mahjong/records/mahjong_highscore_container.h"
#include "mahjong/records/mahjong_level.h"
#include "maingame/records/level.h"
#include "map/records/map_levels_data_container.h"
#include "profile/records/profile.h"
#include "profile/records/settings_save.h"
#include "serial/record_codec.h"
#include "serial/record_decoder.h"
#include "serial/record_visitor.h"

namespace ks::serial {
namespace {

using Json = nlohmann::ordered_json;

// Builds the JSON of a record as the visitor walks it.
class JsonBuilder : public RecordVisitor {
  public:
    // Set when the outermost value is complete; until then the unfinished parts live on the stack.
    Json result;

    void BeginRecord(std::string_view className) override {
        Json j;
        j["$class"] = std::string(className);
        // The class name goes in first, so it leads the printed object.
        Open(std::move(j));
    }
    void EndRecord() override { Close(); }
    void FieldName(std::string_view name) override { field_ = std::string(name); }
    void Int(int v) override { Put(v); }
    void Float(float v) override { Put(static_cast<double>(v)); }
    void Bool(bool v) override { Put(v); }
    void String(const std::optional<std::string>& v) override {
        if (v) {
            Put(*v);
        } else {
            Put(nullptr);
        }
    }
    // Enums are printed as their number; the type name passed along is dropped.
    void Enum(std::string_view, std::int32_t v) override { Put(v); }
    void Null() override { Put(nullptr); }
    void BeginSequence(bool, std::size_t) override { Open(Json::array()); }
    void EndSequence() override { Close(); }

  private:
    // A container still being filled, kept on the stack until its end call comes.
    struct Frame {
        Json value;
        std::string field;  // where it goes in its parent
    };

    // The field name is saved with the container because fields inside it will overwrite field_
    // before it closes.
    void Open(Json j) { stack_.push_back({std::move(j), field_}); }
    void Close() {
        // Moved out before the pop, which destroys the stack's element. The saved field name is
        // then restored so that Put files the finished container under its own name in the parent.
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        field_ = f.field;
        Put(std::move(f.value));
    }
    // Puts a value where the walk currently is: as the result, at the end of an array, or under
    // the current field. For example FieldName("a"), BeginSequence, Int(1), Int(2), EndSequence
    // inside a record gives "a": [1, 2].
    void Put(Json v) {
        if (stack_.empty()) {
            result = std::move(v);
        } else if (stack_.back().value.is_array()) {
            stack_.back().value.push_back(std::move(v));
        } else {
            stack_.back().value[field_] = std::move(v);
        }
    }

    std::vector<Frame> stack_;
    std::string field_;
};

// Leaves `out` untouched when decoding fails, in which case Decode is handed `error` to fill.
template <class T>
bool Print(std::span<const std::uint8_t> bytes, Json& out, std::string* error) {
    T record;
    if (!Decode(bytes, record, error)) return false;
    JsonBuilder builder;
    Visit(record, builder);
    out = std::move(builder.result);
    return true;
}

// The function pointer hides the record type, so decoders for unrelated classes fit in one table.
struct Entry {
    std::string_view name;
    bool (*print)(std::span<const std::uint8_t>, Json&, std::string*);
};

template <class T>
constexpr Entry Make() {
    return {RecordBinding<T>::kClassName, &Print<T>};
}

// Built on the first call and kept for the whole run. Its order is the order in which RecordNames
// lists the classes.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        Make<Profile>(),
        Make<ProfileLevel>(),
        Make<ProfileCastle>(),
        Make<ProfileRes>(),
        Make<SettingsSave>(),
        Make<Level>(),
        Make<LevelCard>(),
        Make<LevelSickleCard>(),
        Make<LevelHammerCard>(),
        Make<LevelKeyCard>(),
        Make<LevelLockCard>(),
        Make<LevelRes>(),
        Make<SerialPlayedCard>(),
        Make<MapLevelsDataContainer>(),
        Make<MapLevelData>(),
        Make<CastlePriceContainer>(),
        Make<CastlePriceCastle>(),
        Make<CastleObjectPrice>(),
        Make<BonusHighscoreContainer>(),
        Make<BonusHighscoreData>(),
        Make<BonusHighscoreRecord>(),
        Make<MahjongLevel>(),
        Make<MahjongLevelToken>(),
        Make<MahjongHighscoreContainer>(),
    };
    return entries;
}

// Asks each root record's oracle in turn; together they know every class of ours.
class AllRecordsOracle : public TypeOracle {
  public:
    bool MemberTypes(std::string_view className, const std::vector<std::string>& memberNames,
                     std::vector<MemberType>& out) const override {
        // The first oracle that knows the class decides, so the order of oracles_ matters if two
        // of them know the same name.
        for (const TypeOracle* o : oracles_) {
            if (o->MemberTypes(className, memberNames, out)) return true;
        }
        return false;
    }

  private:
    std::vector<const TypeOracle*> oracles_ = {
        &detail::ShapeOracle::For<Profile>(),
        &detail::ShapeOracle::For<SettingsSave>(),
        &detail::ShapeOracle::For<MapLevelsDataContainer>(),
        &detail::ShapeOracle::For<CastlePriceContainer>(),
        &detail::ShapeOracle::For<BonusHighscoreContainer>(),
        &detail::ShapeOracle::For<MahjongLevel>(),
        &detail::ShapeOracle::For<MahjongHighscoreContainer>(),
    };
};

}  // namespace

std::vector<std::string_view> RecordNames() {
    std::vector<std::string_view> names;
    for (const auto& e : Entries()) names.push_back(e.name);
    return names;
}

// The name must match exactly, including case. `error` may be null for an unknown class.
bool RecordToJson(std::string_view className, std::span<const std::uint8_t> bytes, Json& out,
                  std::string* error) {
    for (const auto& e : Entries()) {
        if (e.name == className) return e.print(bytes, out, error);
    }
    if (error) *error = "unknown record class " + std::string(className);
    return false;
}

const TypeOracle& RecordOracle() {
    // Static, because callers keep the address in their read options while a stream is being read.
    static const AllRecordsOracle oracle;
    return oracle;
}

}  // namespace ks::serial
