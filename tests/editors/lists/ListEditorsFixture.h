#pragma once
// A new claim made current for the list windows, item dialogs and pickers, with the model's
// services recorded and every message box scripted; and a way to act on the item dialog that a
// window opens modally, so no test ever waits on a real modal window.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClaimSession.h"
#include "FakeModals.h"
#include "ItemDialog.h"
#include "RecordingServices.h"
#include "clsQX3Form.h"

namespace qx3::test {

// Shows the window and waits until it is the active one, where keys and the focus go as the
// user's do: false when it never became so.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

class ListEditorsTest : public ::testing::Test {
protected:
    ListEditorsTest() {
        session.Replace(std::make_shared<clsQX3Form>());
        SetProgramSession(&session);
        // A modal window nobody closes would hang the run: it fails the test instead.
        watchdog.setInterval(5000);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a modal window was left open: "
                              << modal->objectName().toStdString();
                modal->close();
            }
        });
        watchdog.start();
    }
    ~ListEditorsTest() override { SetProgramSession(nullptr); }

    clsQX3Form& Claim() { return session.CurrentClaim(); }

    std::shared_ptr<clsQX3Counsel> AddCounsel(const std::string& name,
                                              const std::string& account = "", bool vat = false) {
        auto c = Claim().AddCounsel();
        c->SetName(name);
        c->SetAccountNumber(account);
        c->SetVAT(vat);
        return c;
    }
    std::shared_ptr<clsQX3Enhancement> AddEnhancement(const std::string& name,
                                                      const std::string& rate = "10.00") {
        auto e = Claim().AddEnhancement();
        e->SetName(name);
        e->SetRate(rate);
        return e;
    }

    // Acts on the item dialog that the next modal showing opens; the action must close it.
    // Whatever is still open afterwards is closed, and counted as a failure.
    void OnNextDialog(std::function<void(ItemDialogBase&)> act) {
        QTimer::singleShot(0, [act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<ItemDialogBase*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "no item dialog was shown";
                if (modal)
                    modal->close();
                return;
            }
            act(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the item dialog was left open";
                dialog->reject();
            }
        });
    }

    static void SetField(ItemDialogBase& dialog, const char* name, const QString& value) {
        QWidget* field = dialog.Field(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        ItemDialogBase::SetValue(field, value);
    }
    static QString FieldValue(ItemDialogBase& dialog, const char* name) {
        QWidget* field = dialog.Field(QString::fromLatin1(name));
        return field ? ItemDialogBase::ValueOf(field) : QStringLiteral("<no field>");
    }

    RecordingServices services;
    FakeMessageBox box;
    ClaimSession session;
    QTimer watchdog;
};

} // namespace qx3::test
