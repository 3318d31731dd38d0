#pragma once

// Frame tasks are C++20 coroutines. Some standard libraries (the one of the
// WebAssembly toolchain) still carry the coroutine types only under
// std::experimental; this header picks whichever the library has and names
// the types once for the engine.
#if __has_include(<coroutine>)
#include <coroutine>
namespace velmora::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace velmora::coro
#else
#include <experimental/coroutine>
namespace velmora::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace velmora::coro
#endif
