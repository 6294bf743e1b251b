// A fake clock for the pacing services: the counter and the millisecond clock move
// only when a test advances them or the code under test sleeps; the date is fixed.
#pragma once

#include <cstdint>
#include <vector>

class KorFakeClock {
public:
    // Installs itself as the platform clock (one at a time); the destructor restores
    // the system's clock.
    explicit KorFakeClock(int64_t frequency = 1000000);
    ~KorFakeClock();
    KorFakeClock(const KorFakeClock&) = delete;
    KorFakeClock& operator=(const KorFakeClock&) = delete;

    // Moves the counter and the millisecond clock on by whole milliseconds.
    void AdvanceMs(uint32_t ms);
    // Moves the counter only, by counts.
    void AdvanceCounts(int64_t counts);
    void SetMs(uint32_t ms) { m_ms = ms; }
    // The UTC date the clock answers (2000-01-01 until set).
    void SetUtcDate(int year, int month, int day) {
        m_year = year;
        m_month = month;
        m_day = day;
    }
    int64_t Counter() const { return m_counter; }
    int64_t Frequency() const { return m_frequency; }
    // Every Sleep the code made, in order; each also advanced the clock.
    const std::vector<uint32_t>& Sleeps() const { return m_sleeps; }
    // Counter reads since the last ClearSleeps (a spin shows as many reads).
    int Reads() const { return m_reads; }
    void ClearSleeps() { m_sleeps.clear(); m_reads = 0; }

private:
    static int64_t Counter_();
    static int64_t Frequency_();
    static uint32_t Ms_();
    static void Sleep_(uint32_t ms);
    static void UtcDate_(int* year, int* month, int* day);

    int64_t m_frequency;
    int64_t m_counter = 0;
    uint32_t m_ms = 1000000;
    int m_reads = 0;
    int m_year = 2000, m_month = 1, m_day = 1;
    std::vector<uint32_t> m_sleeps;
};
