#pragma once

// PulseAudio's objects, owned: each is given back with its own type's function. Disconnecting a
// context or a stream stays a step of its own, taken before the object is let go.

#include <memory>
#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace fbs {

template <auto Free> struct PulseFree {
    template <typename Object> void operator()(Object* object) const { Free(object); }
};

using PulseMainLoop = std::unique_ptr<pa_mainloop, PulseFree<pa_mainloop_free>>;
using PulseThreadedMainLoop =
    std::unique_ptr<pa_threaded_mainloop, PulseFree<pa_threaded_mainloop_free>>;
using PulseContext = std::unique_ptr<pa_context, PulseFree<pa_context_unref>>;
using PulseStream = std::unique_ptr<pa_stream, PulseFree<pa_stream_unref>>;
using PulseOperation = std::unique_ptr<pa_operation, PulseFree<pa_operation_unref>>;

} // namespace fbs
