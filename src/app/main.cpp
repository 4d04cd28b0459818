#include "app/app.h"

int main(int argc, char** argv) {
    return ks::RunApp(argc, argv);
}
