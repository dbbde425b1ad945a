#pragma once
// Presses real Tab keys round a shown, active window and names the stops the focus passes.
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace qx3::test {

// The stop that holds the focus: the focus widget or its nearest ancestor named in stops, else
// the focus widget's class and name, so that a stray stop shows in a failure.
inline QString FocusedStop(const QWidget& window, const QStringList& stops) {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w && w != &window; w = w->parentWidget()) {
        if (stops.contains(w->objectName()))
            return w->objectName();
    }
    if (!focus)
        return QStringLiteral("<no focus>");
    return QStringLiteral("<%1 %2>").arg(QString::fromLatin1(focus->metaObject()->className()),
                                         focus->objectName());
}

// Presses Tab (Shift+Tab when backwards) from where the focus is until it comes back to the stop
// it started in, and returns the stops passed, the first one at both ends. The parts of a stop
// made of parts count as that stop once. Gives up after twice as many presses as stops.
inline QStringList TabRound(const QWidget& window, const QStringList& stops, bool backwards) {
    QStringList passed{FocusedStop(window, stops)};
    for (qsizetype presses = 0; presses < 2 * stops.size(); ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        const QString now = FocusedStop(window, stops);
        if (now != passed.back())
            passed << now;
        if (passed.size() > 1 && now == passed.front())
            break;
    }
    return passed;
}

} // namespace qx3::test
