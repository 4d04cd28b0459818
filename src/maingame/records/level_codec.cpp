// Codec instantiations for the records of this folder.
#include "maingame/records/level.h"
#include "serial/record_codec_impl.h"

namespace ks::serial {

KS_SERIAL_RECORD(ks::Level);
KS_SERIAL_RECORD(ks::LevelCard);
KS_SERIAL_RECORD(ks::LevelSickleCard);
KS_SERIAL_RECORD(ks::LevelHammerCard);
KS_SERIAL_RECORD(ks::LevelKeyCard);
KS_SERIAL_RECORD(ks::LevelLockCard);
KS_SERIAL_RECORD(ks::LevelRes);
KS_SERIAL_RECORD(ks::SerialPlayedCard);

}  // namespace ks::serial
