#include "toolkit/startup.h"

#include <cerrno>
#include <cstdio>

// The C stream, not std::cerr: a failure may be reported while the modules are still being
// initialised, before the C++ streams are known to exist.
void ReportStartFailure(const char* reason) {
  std::fprintf(stderr, "%s: cannot start: %s\n", program_invocation_short_name, reason);
  std::fflush(stderr);
}
