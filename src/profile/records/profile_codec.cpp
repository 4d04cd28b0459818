// Codec instantiations for the records of this folder.
#include "profile/records/profile.h"
#include "profile/records/settings_save.h"
#include "serial/record_codec_impl.h"

namespace ks::serial {

KS_SERIAL_RECORD(ks::Profile);
KS_SERIAL_RECORD(ks::ProfileLevel);
KS_SERIAL_RECORD(ks::ProfileCastle);
KS_SERIAL_RECORD(ks::ProfileRes);
KS_SERIAL_RECORD(ks::SettingsSave);

}  // namespace ks::serial
