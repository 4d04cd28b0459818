#include "app/app.h"

#include <cstdio>

namespace ks {

int RunApp(int, char**) {
    std::printf("keepstone %s\n", KS_VERSION);
    return 0;
}

}  // namespace ks
