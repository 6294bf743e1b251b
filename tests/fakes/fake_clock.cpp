// The fake clock: sleeping advances it (a yield by 0.1 ms), and every counter read by
// one microsecond, so waits end without real time passing.
#include "fakes/fake_clock.h"

#include "platform/runtime/kor_clock.h"

namespace {
KorFakeClock* s_clock = nullptr;
}

KorFakeClock::KorFakeClock(int64_t frequency) : m_frequency(frequency) {
    s_clock = this;
    KorClockApi api = {Counter_, Frequency_, Ms_, Sleep_, UtcDate_};
    KorClock_SetApi(&api);
}

KorFakeClock::~KorFakeClock() {
    KorClock_SetApi(nullptr);
    s_clock = nullptr;
}

void KorFakeClock::AdvanceMs(uint32_t ms) {
    m_counter += (int64_t)ms * m_frequency / 1000;
    m_ms += ms;
}

void KorFakeClock::AdvanceCounts(int64_t counts) { m_counter += counts; }

int64_t KorFakeClock::Counter_() {
    KorFakeClock* c = s_clock;
    ++c->m_reads;
    // A read costs a microsecond, so a busy wait on the counter always ends.
    int64_t now = c->m_counter;
    c->m_counter += c->m_frequency / 1000000 > 0 ? c->m_frequency / 1000000 : 1;
    return now;
}

int64_t KorFakeClock::Frequency_() { return s_clock->m_frequency; }

uint32_t KorFakeClock::Ms_() { return s_clock->m_ms; }

void KorFakeClock::Sleep_(uint32_t ms) {
    s_clock->m_sleeps.push_back(ms);
    if (ms == 0) {
        // A yield gives up the rest of the time slice: a tenth of a millisecond here.
        s_clock->AdvanceCounts(s_clock->m_frequency / 10000 > 0 ? s_clock->m_frequency / 10000 : 1);
    } else {
        s_clock->AdvanceMs(ms);
    }
}

void KorFakeClock::UtcDate_(int* year, int* month, int* day) {
    *year = s_clock->m_year;
    *month = s_clock->m_month;
    *day = s_clock->m_day;
}
