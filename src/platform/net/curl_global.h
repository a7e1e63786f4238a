#pragma once
// libcurl's process-wide set-up, done once however many threads ask first. Called by every owner of a
// curl handle before it makes one.

namespace engine {

/// False when libcurl could not be initialised; no transfer can run then.
bool ensureCurlGlobalInit();

} // namespace engine
