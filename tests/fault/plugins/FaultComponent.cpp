// Component libraries that fail in one way each, for the start-up fault tests. Built once per
// fault, with TV_FAULT naming it:
//   CRASH_ON_LOAD     crashes while the library is being loaded (its static constructors)
//   HANG_ON_LOAD      never finishes loading
//   CRASH_IN_VERSION  crashes when asked its version
//   CRASH_IN_CREATE   crashes when asked to create an object
//   NO_ENTRY_POINT    lacks tv_create_component
//   WRONG_KIND        answers an edit-check object when asked for the calculation class, and the
//                     other way round
//   THROW_IN_CREATE   throws when asked to create an object
#include "platform/ComponentInterface.h"

#include <csignal>
#include <stdexcept>
#include <unistd.h>

#define CRASH_ON_LOAD 1
#define HANG_ON_LOAD 2
#define CRASH_IN_VERSION 3
#define CRASH_IN_CREATE 4
#define NO_ENTRY_POINT 5
#define WRONG_KIND 6
#define THROW_IN_CREATE 7

namespace {

[[maybe_unused]] int crash()
{
    // Dies by the signal whatever handler the process set (a sanitizer's ends it with a code).
    std::signal(SIGSEGV, SIG_DFL);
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
#elif TV_FAULT == WRONG_KIND
// Never asked to work: the host refuses them for their kind.
class Calculation : public tv::clsCalculate {
public:
    void SetConnectionString(const QString&) override {}
    bool Calculate(QString&, tv::Recordset&, tv::ComponentExtras*) override { return false; }
};

class Check : public tv::clsValidate {
public:
    void SetConnectionString(const QString&) override {}
    tv::Recordset ValidateRecords(QString&, tv::Recordset&, tv::ComponentExtras*) override
    {
        throw std::logic_error("not a check");
    }
};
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
TV_COMPONENT_EXPORT tv::ComponentObject* tv_create_component([[maybe_unused]] const char* className)
{
#if TV_FAULT == CRASH_IN_CREATE
    crash();
#elif TV_FAULT == THROW_IN_CREATE
    throw std::runtime_error("the licence file of this component is missing");
#elif TV_FAULT == WRONG_KIND
    if (QLatin1String(className) == QLatin1String("clsCalculate"))
        return new Check;
    if (QLatin1String(className) == QLatin1String("clsValidate"))
        return new Calculation;
#endif
    return nullptr;
}
#endif
