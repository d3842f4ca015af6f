#pragma once

#include <cstdint>
#include <optional>

/// Counts the instructions this thread runs in user space, through the kernel's hardware
/// counters (perf_event_open). Where the machine offers none (many virtual machines, a
/// container without the right, perf_event_paranoid above 2) Available() is false and the
/// benchmarks report time only; the README shows how to count under callgrind instead.
class InstructionCounter {
public:
    InstructionCounter();
    ~InstructionCounter();
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    /// True when the counter runs.
    bool Available() const { return descriptor >= 0; }
    /// Instructions counted so far, or none without a counter.
    std::optional<uint64_t> Read() const;

private:
    int descriptor = -1;
};
