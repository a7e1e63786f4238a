/*
 * Parses an address with curl's URL API and returns curl's normalised spelling, or nothing when it
 * does not parse or its scheme is not http, https or file. The parse handle and the strings are
 * owned by unique_ptrs, so the early returns release them.
 */
#include "platform/net/address_check.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Strings from curl_url_get are allocated by curl and must be released with curl_free.
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};

using CurlString = std::unique_ptr<char, CurlStringDeleter>;

CurlString urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) {
        return nullptr;
    }
    return CurlString(text);
}

} // namespace

std::optional<std::string> fetchableAddress(const std::string& url) {
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) {
        return std::nullopt;
    }
    // Without a scheme-guessing flag a bare path or "host/path" is refused here rather than read as http.
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE) !=
        CURLUE_OK) {
        return std::nullopt;
    }
    const CurlString scheme = urlPart(parsed.get(), CURLUPART_SCHEME);
    if (!scheme) {
        return std::nullopt;
    }
    const std::string_view name(scheme.get()); // curl gives the scheme in lower case
    if (name != "http" && name != "https" && name != "file") {
        return std::nullopt;
    }
    // Read back from the handle, so the caller gets the encoded form: a space in the path comes
    // out as %20.
    const CurlString normalised = urlPart(parsed.get(), CURLUPART_URL);
    if (!normalised) {
        return std::nullopt;
    }
    // Copied into a std::string because curl's buffer is freed on return.
    return std::string(normalised.get());
}

} // namespace engine
