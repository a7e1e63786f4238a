#include "mesa_driver_pin.h"

#include <string_view>

#include <dlfcn.h>
#include <link.h>

namespace engine::test {
namespace {

int pinIfDriver(dl_phdr_info* info, std::size_t, void*) {
    const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    if (path.find("/dri/") != std::string_view::npos && path.ends_with("_dri.so"))
        // RTLD_NOLOAD: only take another reference on what is already there.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

void pinLoadedGlDrivers() {
    dl_iterate_phdr(pinIfDriver, nullptr);
}

} // namespace engine::test
