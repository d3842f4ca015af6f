/*
 * Serves the current instant from one process-wide optional override; while it is empty, each call
 * reads the system clock afresh.
 */
#include "game/core/clock.h"

std::optional<Quorvell::Data::DateTime> Clock::fixedNow;

Quorvell::Data::DateTime Clock::Now() {
    return fixedNow ? *fixedNow : Quorvell::Data::DateTime::Now();
}

void Clock::SetNow(Quorvell::Data::DateTime now) {
    fixedNow = now;
}

void Clock::Advance(std::chrono::milliseconds duration) {
    fixedNow = Now() + duration;
}

void Clock::Reset() {
    fixedNow.reset();
}
