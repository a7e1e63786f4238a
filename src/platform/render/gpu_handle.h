#pragma once
// The opaque object a render backend keeps behind a texture, render target or mesh (GL names and the
// version they were uploaded at). Owned by the resource it belongs to; the backend creates it lazily on
// the main thread, and its destructor hands the GPU names back to the main thread for release.

namespace engine {

class GpuHandle {
public:
    virtual ~GpuHandle() = default;
};

} // namespace engine
