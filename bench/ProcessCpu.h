// The CPU time the whole process has used so far, every thread's (a GL driver's rasterizer
// threads included), in seconds.
#pragma once

#include <sys/resource.h>

namespace lmbench {

inline double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

}  // namespace lmbench
