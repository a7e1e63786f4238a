#pragma once
// Something that finishes later: a background scene load, a download. Routines wait on it, loading screens
// read its progress. Polled on the main thread only.

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    /// 0 … 1; 1 once done.
    virtual float progress() const = 0;
};

} // namespace engine
