// Component libraries that fail in one way each, for the start-up fault tests. Built once per
// fault, with TV_FAULT naming it:
//   CRASH_ON_LOAD     crashes while the library is being loaded (its static constructors)
//   HANG_ON_LOAD      never finishes loading
//   CRASH_IN_VERSION  crashes when asked its version
//   CRASH_IN_CREATE   crashes when asked to create an object
//   NO_ENTRY_POINT    lacks tv_create_component
#include "platform/ComponentInterface.h"

#include <csignal>
#include <unistd.h>

#define CRASH_ON_LOAD 1
#define HANG_ON_LOAD 2
#define CRASH_IN_VERSION 3
#define CRASH_IN_CREATE 4
#define NO_ENTRY_POINT 5

namespace {

[[maybe_unused]] int crash()
{
    std::raise(SIGSEGV);
    return 0;
}

#if TV_FAULT == CRASH_ON_LOAD
[[maybe_unused]] const int loaded = crash();
#elif TV_FAULT == HANG_ON_LOAD
[[maybe_unused]] const int loaded = [] {
    for (;;)
        ::pause();
    return 0;
}();
#endif

} // namespace

TV_COMPONENT_EXPORT int tv_component_api_version()
{
#if TV_FAULT == CRASH_IN_VERSION
    crash();
#endif
    return tv::kComponentApiVersion;
}

#if TV_FAULT != NO_ENTRY_POINT
TV_COMPONENT_EXPORT tv::ComponentObject* tv_create_component(const char*)
{
#if TV_FAULT == CRASH_IN_CREATE
    crash();
#endif
    return nullptr;
}
#endif
