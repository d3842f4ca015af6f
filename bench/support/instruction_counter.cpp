/*
 * Opens one kernel counter for the object's lifetime and reads its running total; callers subtract
 * two readings to measure a stretch of code.
 */
#include "support/instruction_counter.h"

#if defined(__linux__)
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cstring>

InstructionCounter::InstructionCounter() {
#if defined(__linux__)
    perf_event_attr attributes;
    // Zeroing leaves the `disabled` bit clear, so counting starts as soon as the counter is
    // opened.
    std::memset(&attributes, 0, sizeof attributes);
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.size = sizeof attributes;
    attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    // Pid 0 with cpu -1 follows the calling thread on whichever processor it runs; a refusal
    // returns -1, which marks the counter unavailable.
    descriptor = static_cast<int>(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
#endif
}

InstructionCounter::~InstructionCounter() {
#if defined(__linux__)
    if (descriptor >= 0) {
        close(descriptor);
    }
#endif
}

std::optional<uint64_t> InstructionCounter::Read() const {
#if defined(__linux__)
    uint64_t count = 0;
    if (descriptor >= 0 && read(descriptor, &count, sizeof count) == sizeof count) {
        return count;
    }
#endif
    return std::nullopt;
}
