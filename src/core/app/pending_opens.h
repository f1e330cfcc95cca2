#pragma once

#include <string>
#include <vector>

namespace pelto::core {

// The starting flag and the pending-open list: texts handed over by later starts before the
// main window has opened its own command line are held back and opened afterwards, in the
// order they arrived.
class PendingOpens {
public:
    // True until finishStartup().
    bool starting() const { return m_starting; }

    // The texts handed over by a later start. Returns those to open now: none while starting
    // (they are queued) and never an empty one.
    std::vector<std::string> receive(std::vector<std::string> texts);

    // Clears the starting flag and returns the queued texts, first received first.
    std::vector<std::string> finishStartup();

private:
    bool m_starting = true;
    std::vector<std::string> m_pending;
};

}  // namespace pelto::core
