#pragma once
// What the box tests share: the machine's locale switched to the UK or a comma-decimal one for a
// test, and an active window in which focus really moves, so leaving a box runs its check.
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>

#include <clocale>
#include <string>

#include <gtest/gtest.h>

namespace qx3::test {

// The process and Qt locales for one test; both are put back afterwards.
class LocaleGuard {
public:
    explicit LocaleGuard(const std::string& name) : m_qtLocale(QLocale()) {
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            m_cLocale = current;
        QLocale::setDefault(QLocale(QString::fromStdString(name)));
        m_switched = std::setlocale(LC_ALL, (name + ".UTF-8").c_str()) != nullptr;
    }
    ~LocaleGuard() {
        QLocale::setDefault(m_qtLocale);
        std::setlocale(LC_ALL, m_cLocale.c_str());
    }
    bool Switched() const { return m_switched; }

private:
    QLocale m_qtLocale;
    std::string m_cLocale = "C";
    bool m_switched = false;
};

// Every locale the box tests run under: the UK's and one that writes 1.234,5.
inline const char* const kLocales[] = {"en_GB", "de_DE"};

// A shown, active top-level window holding the boxes under test and one plain text box to move
// the focus to.
class ActiveWindow {
public:
    ActiveWindow() {
        window.setObjectName("testWindow");
        layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        other->setObjectName("other");
        layout->addWidget(other);
    }
    template <class W>
    W* Add(W* widget) {
        layout->addWidget(widget);
        return widget;
    }
    // Shows the window and makes it the active one (waiting for activation is unreliable
    // offscreen, so it is set directly).
    void Show() {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.isActiveWindow());
    }
    // The user puts the caret into `box` and replaces its text by typing.
    static void Type(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        box->del();
        QTest::keyClicks(box, text);
    }
    // The user tabs away to the plain box.
    void LeaveTo(QWidget* next = nullptr) { (next ? next : other)->setFocus(Qt::TabFocusReason); }

    QWidget window;
    QVBoxLayout* layout = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace qx3::test
