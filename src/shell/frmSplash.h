#pragma once
// The start window: shown first, it waits 750 ms and then starts the main window and hides.
// While it waits, three lower-case keys run the database folder's set-up tasks: "p" chooses an
// existing folder, "r" goes back to the standard one, "d" makes a new database in a folder. The
// wait stops for the length of a task and begins afresh after it.
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace qx3 {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInitMilliseconds = 750;

    // startMain shows the main window; it runs once, when the wait is over.
    explicit frmSplash(std::function<void()> startMain, QWidget* parent = nullptr);

    QTimer& InitTimer() { return m_tmrInit; }
    QString VersionText() const;
    // Runs the set-up task of a key typed before the wait is over. False for any other key and
    // for every key once the main window has been started.
    bool RunSetUpKey(const QString& key);
    // What the timer's tick does: the wait is over.
    void tmrInit_Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> m_startMain;
    QTimer m_tmrInit;
    QLabel* m_label1 = nullptr;
    QLabel* m_lblVersion = nullptr;
    bool m_started = false;
    bool m_shownOnce = false;
};

} // namespace qx3
