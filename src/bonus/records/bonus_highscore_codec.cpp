// Codec instantiations for the records of this folder.
#include "bonus/records/bonus_highscore_container.h"
#include "serial/record_codec_impl.h"

namespace ks::serial {

KS_SERIAL_RECORD(ks::BonusHighscoreContainer);
KS_SERIAL_RECORD(ks::BonusHighscoreData);
KS_SERIAL_RECORD(ks::BonusHighscoreRecord);

}  // namespace ks::serial
