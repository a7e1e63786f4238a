#include "platform/net/curl_global.h"

#include <curl/curl.h>

namespace engine {

bool ensureCurlGlobalInit() {
    // A function-local static is initialised exactly once, and other callers wait for it. There is no
    // matching curl_global_cleanup: the set-up lives as long as the process.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

} // namespace engine
