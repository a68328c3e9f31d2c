// SPDX-License-Identifier: GPL-3.0-or-later
// first_frame_exit: preloaded into a Qt program (LD_PRELOAD), ends it as soon as it has handed
// its first frame to the window system, so that an instruction count (callgrind) or a CPU time
// covers exactly the start up to the first frame, the same way for every program. With
// FIRST_FRAME_REPORT naming a file, it adds to that file a line with the CPU time the process
// used until then, in milliseconds.
//
// The toolkit's widgets hand each painted frame to QBackingStore::flush; this library's
// definition is found before the toolkit's own, calls it, and ends the process.
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QBackingStore>
#include <QPoint>
#include <QRegion>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {
using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);

Flush toolkit_flush() {
  static const auto flush = reinterpret_cast<Flush>(
      dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
  return flush;
}

double ms_of(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Adds the CPU time of every thread of the process so far, in user mode and in the kernel, to the
// report file, if one is named. The kernel splits the two only by the ticks that fell in each,
// but their sum is exact.
void report_cpu_time() {
  const char* report = std::getenv("FIRST_FRAME_REPORT");
  if (!report || !*report) return;
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return;
  if (std::FILE* file = std::fopen(report, "a")) {
    std::fprintf(file, "%.3f\n", ms_of(usage.ru_utime) + ms_of(usage.ru_stime));
    std::fclose(file);
  }
}
}  // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
  const Flush flush = toolkit_flush();
  if (!flush) {
    std::fputs("first_frame_exit: the toolkit's QBackingStore::flush is not there\n", stderr);
    _exit(3);
  }
  flush(this, region, window, offset);
  report_cpu_time();
  _exit(0);
}
