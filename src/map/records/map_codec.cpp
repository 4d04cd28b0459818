// Codec instantiations for the records of this folder.
#include "map/records/map_levels_data_container.h"
#include "serial/record_codec_impl.h"

namespace ks::serial {

KS_SERIAL_RECORD(ks::MapLevelsDataContainer);
KS_SERIAL_RECORD(ks::MapLevelData);

}  // namespace ks::serial
