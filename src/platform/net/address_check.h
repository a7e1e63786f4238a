#pragma once
// Decides, before any network access, whether an address is one the HTTP client may fetch at all, and
// puts it in the form the download thread hands to curl. Pure; called by HttpClient::get().

#include <optional>
#include <string>

namespace engine {

/// The address ready for transfer when it is a well-formed http, https or file address, else nothing.
/// Spaces and non-ASCII letters are percent-encoded, so a device path typed by the player after
/// "file://" works; escapes already present are kept as they are.
std::optional<std::string> fetchableAddress(const std::string& url);

} // namespace engine
