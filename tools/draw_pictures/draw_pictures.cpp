// Writes every picture the controls draw to PNG files in the folder given, so a person can look
// at them: the button skins and faces, the header band's background and icons, a header bar and
// the message box with each button set.
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

#include "Pictures.h"
#include "frmMessageBox.h"
#include "oCustomButton.h"
#include "oHeaderBar.h"

namespace {

// Saves the image to folder/name.png. A failure is reported on stderr and returned, so main can
// carry on with the other pictures and exit with 1 at the end.
bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Processes pending events first, so any layout or repaint from the last state change appears in
// the grab.
QImage Grab(QWidget& widget) {
    QApplication::processEvents();
    return widget.grab().toImage();
}

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is already chosen, so no display is needed. It has to
    // be set before QApplication is constructed, because that is when the platform is read.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the output folder and any missing parents.
    folder.mkpath(QStringLiteral("."));
    bool ok = true;

    const struct {
        qx3::ButtonSkin skin;
        const char* name;
    } skins[] = {{qx3::ButtonSkin::Up, "up"},           {qx3::ButtonSkin::Over, "over"},
                 {qx3::ButtonSkin::Pressed, "pressed"}, {qx3::ButtonSkin::Disabled, "disabled"},
                 {qx3::ButtonSkin::Default, "default"}, {qx3::ButtonSkin::Selected, "selected"}};
    // ok &= keeps going after a failed save, so one bad file still leaves every other picture
    // written.
    for (const auto& skin : skins)
        ok &= Save(qx3::ButtonSkinImage(skin.skin), folder,
                   QStringLiteral("skin-") + QLatin1String(skin.name));

    ok &= Save(qx3::HeaderBackgroundImage(), folder, QStringLiteral("header-background"));
    // Header icon groups are numbered from 1, and names are padded to two digits: group 3 becomes
    // icon-03.
    for (int group = 1; group <= qx3::kHeaderIconCount; ++group)
        ok &= Save(qx3::HeaderIconImage(group), folder,
                   QStringLiteral("icon-%1").arg(group, 2, 10, QLatin1Char('0')));

    // The button's faces as the window shows them, each state in turn.
    QWidget host;
    host.resize(200, 60);
    // Something else holds the focus, so the button shows its faces without the focused one.
    auto* elsewhere = new QWidget(&host);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    elsewhere->setGeometry(150, 10, 10, 10);
    auto* button = new qx3::oCustomButton(QStringLiteral("&Save"), &host);
    button->setGeometry(10, 10, 73, 33);
    host.show();
    host.activateWindow();
    elsewhere->setFocus();
    ok &= Save(Grab(*button), folder, QStringLiteral("button-up"));
    button->SetDefault(true);
    ok &= Save(Grab(*button), folder, QStringLiteral("button-default"));
    button->SetDefault(false);
    // A synthetic enter event turns on the hover face without a real pointer. The matching leave
    // below clears it before the pressed face is drawn.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    ok &= Save(Grab(*button), folder, QStringLiteral("button-hover"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    // setDown shows the pressed face with no mouse involved.
    button->setDown(true);
    ok &= Save(Grab(*button), folder, QStringLiteral("button-pressed"));
    button->setDown(false);
    button->setFocus();
    ok &= Save(Grab(*button), folder, QStringLiteral("button-focused"));
    elsewhere->setFocus();
    button->setEnabled(false);
    ok &= Save(Grab(*button), folder, QStringLiteral("button-disabled"));
    button->setEnabled(true);
    button->SetCaption(QStringLiteral("A caption long enough to wrap"));
    // The taller size gives the wrapped caption room for its second line.
    button->resize(73, 45);
    ok &= Save(Grab(*button), folder, QStringLiteral("button-wrapped"));

    qx3::oHeaderBar header;
    header.resize(441, 80);
    header.SetCaption(QStringLiteral("Fee Earner Groups"));
    header.SetSubCaption(QStringLiteral("/home/user/Claims/Smith v Smith.qx3"));
    header.SetIconGroup(1);
    header.show();
    ok &= Save(Grab(header), folder, QStringLiteral("header-bar"));

    const char* const sets[] = {"ok", "ok-cancel", "yes-no", "yes-no-cancel"};
    // buttons runs from 0 to 3, matching the names in sets. The last argument, buttons % 3, takes
    // the values 0, 1, 2, 0.
    for (int buttons = 0; buttons < 4; ++buttons) {
        qx3::frmMessageBox box;
        box.Initialise(QStringLiteral("Are you sure you wish to delete this Fee Earner Group? "
                                      "A second sentence makes the text wrap onto a second line."),
                       QStringLiteral("Delete?"), buttons, buttons % 3);
        box.show();
        ok &= Save(Grab(box), folder, QStringLiteral("message-box-") + QLatin1String(sets[buttons]));
        // Each box is hidden before it goes out of scope, so only one window is shown at a time.
        box.hide();
    }
    return ok ? 0 : 1;
}
