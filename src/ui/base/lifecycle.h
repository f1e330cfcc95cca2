#pragma once

namespace pelto::ui {

// Where the program stands in its life: hidden in the tray, the exit decided, the session
// ending. The main window, which runs the start and the close, is the only one that changes it;
// the features hold it const and ask.
class Lifecycle {
public:
    // Hidden in the tray.
    bool inTray() const { return m_inTray; }
    // The exit is decided and the pages are closing.
    bool isExiting() const { return m_exiting; }
    // The system asked the program to end (log-out, shutdown): nobody is there to answer.
    bool sessionEnding() const { return m_sessionEnding; }

    void setInTray(bool on) { m_inTray = on; }
    void beginExit() { m_exiting = true; }
    void endSession() { m_sessionEnding = true; }

private:
    bool m_inTray = false;
    bool m_exiting = false;
    bool m_sessionEnding = false;
};

}  // namespace pelto::ui
