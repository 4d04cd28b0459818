// Codec instantiations for the records of this folder.
#include "castles/records/castle_price_container.h"
#include "serial/record_codec_impl.h"

namespace ks::serial {

KS_SERIAL_RECORD(ks::CastlePriceContainer);
KS_SERIAL_RECORD(ks::CastlePriceCastle);
KS_SERIAL_RECORD(ks::CastleObjectPrice);

}  // namespace ks::serial
