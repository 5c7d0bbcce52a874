#pragma once
// The coroutine library types under one name. Some standard libraries we
// build with (the web build's) have only <experimental/coroutine>; the
// compiler's coroutine support is the same, only the header and namespace
// differ.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
// That compiler warns at every co_await that the experimental names go away
// in its next version; they are the only ones its library has.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif
