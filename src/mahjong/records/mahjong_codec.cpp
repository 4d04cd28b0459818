// Codec instantiations for the records of this folder.
#include "mahjong/records/mahjong_highscore_container.h"
#include "mahjong/records/mahjong_level.h"
#include "serial/record_codec_impl.h"

namespace ks::serial {

KS_SERIAL_RECORD(ks::MahjongLevel);
KS_SERIAL_RECORD(ks::MahjongLevelToken);
KS_SERIAL_RECORD(ks::MahjongHighscoreContainer);

}  // namespace ks::serial
