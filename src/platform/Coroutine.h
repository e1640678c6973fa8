// One spelling of the coroutine library for every toolchain: g++ ships <coroutine>, the web
// toolchain's libc++ only <experimental/coroutine>. Game code writes `coro::` and never includes
// either header itself.
#pragma once

#if __has_include(<coroutine>) && defined(__cpp_impl_coroutine)
#include <coroutine>
namespace chipfall::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace chipfall::coro
#else
#include <experimental/coroutine>
namespace chipfall::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace chipfall::coro
#endif
