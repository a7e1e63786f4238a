#pragma once
// Mesa frees a few small allocations of its driver only in a destructor that never runs: the driver is
// unloaded when the GL context goes, and LeakSanitizer then reports them from an unknown module in
// every GL test. Pinning the loaded driver keeps those allocations reachable, so the sanitizer build
// still checks our own code for leaks. Call it once a GL context exists.

namespace engine::test {

/// Marks every loaded Mesa DRI driver (…/dri/*_dri.so) as never to be unloaded.
void pinLoadedGlDrivers();

} // namespace engine::test
