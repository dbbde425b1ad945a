#pragma once
// A point where a save in another process stops until the test lets it go.
#include <poll.h>
#include <unistd.h>

namespace qx3::test {

class Gate {
public:
    Gate() {
        if (::pipe(m_reached) != 0 || ::pipe(m_release) != 0)
            m_reached[0] = -1;
    }
    ~Gate() {
        for (const int fd : {m_reached[0], m_reached[1], m_release[0], m_release[1]})
            ::close(fd);
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    // In the saving process: says it is here and waits to be let go.
    void Stop() {
        char c = 'r';
        if (::write(m_reached[1], &c, 1) == 1)
            (void)::read(m_release[0], &c, 1);
    }
    // In the test: whether the save got here (within ten seconds, lest a test hang).
    bool Reached() {
        pollfd wait{m_reached[0], POLLIN, 0};
        char c = 0;
        return ::poll(&wait, 1, 10000) == 1 && ::read(m_reached[0], &c, 1) == 1;
    }
    void Open() { (void)::write(m_release[1], "g", 1); }

private:
    int m_reached[2] = {-1, -1};
    int m_release[2] = {-1, -1};
};

} // namespace qx3::test
