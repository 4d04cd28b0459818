#include "app/screens.h"

#include "profile/title/title_screen.h"

namespace ks {

void RegisterScreens() { TitleScreenManager::Register(); }

}  // namespace ks
