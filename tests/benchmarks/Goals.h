#pragma once
// The goals a benchmark prints: each figure is checked against its goal as printed, and the
// benchmark ends non-zero when any goal was missed, so scripts/bench and ctest show it.
#include <cstdio>

namespace bench {

class Goals {
public:
    // Remembers a missed goal; answers the word the benchmark prints beside the figure.
    const char* check(bool met)
    {
        if (!met)
            ++m_missed;
        return met ? "within" : "MISSED";
    }
    // The benchmark's exit code, with a closing line that says how many goals were missed.
    int exitCode() const
    {
        if (m_missed == 0)
            return 0;
        std::printf("%d goal%s missed\n", m_missed, m_missed == 1 ? "" : "s");
        return 1;
    }

private:
    int m_missed = 0;
};

} // namespace bench
