// Writes the manual page keepstone(6) from the option table that --help is made from:
//   ks_man_page VERSION DATE OUT.6
#include <cstdio>
#include <fstream>

#include "app/options.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s VERSION DATE OUT.6\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << ks::ManPage(argv[1], argv[2]);
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
