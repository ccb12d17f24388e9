// A shared library that is no server: it exports none of the server entry points.
extern "C" __attribute__((visibility("default"))) int ComBareModuleMarker() {
    return 1;
}
