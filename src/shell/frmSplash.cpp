#include "frmSplash.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "DatabasePath.h"
#include "Fonts.h"
#include "Log.h"
#include "Regional.h"
#include "Units.h"
#include "Version.h"

namespace qx3 {
namespace {

constexpr int kWidthTwips = 6750;
constexpr int kHeightTwips = 3600;

QFont SplashFont(double points, bool bold) {
    QFont font = TrebuchetFont(points);
    font.setBold(bold);
    return font;
}

QLabel* WhiteLabel(QWidget* parent, const char* name, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

frmSplash::frmSplash(std::function<void()> startMain, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_startMain(std::move(startMain)) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Tolvex QX3 : Loading"));
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    // Nothing is logged yet (the preferences do not exist), but the line is the window's own.
    WriteLog(QStringLiteral("frmSplash Opened"));

    m_label1 = WhiteLabel(this, "Label1", SplashFont(12, true));
    m_label1->setText(QStringLiteral("Loading, please wait"));
    m_label1->setGeometry(TwipsToPixels(360), TwipsToPixels(2250), TwipsToPixels(6000),
                          TwipsToPixels(420));
    m_lblVersion = WhiteLabel(this, "lblVersion", SplashFont(8, false));
    m_lblVersion->setText(QStringLiteral("Copyright %1 Tolvex. All rights reserved.\nVersion ")
                              .arg(Today().year()) +
                          GetVersionInfo());
    m_lblVersion->setGeometry(TwipsToPixels(360), TwipsToPixels(2760), TwipsToPixels(6000),
                              TwipsToPixels(540));

    m_tmrInit.setObjectName(QStringLiteral("tmrInit"));
    m_tmrInit.setSingleShot(true);
    m_tmrInit.setInterval(kInitMilliseconds);
    connect(&m_tmrInit, &QTimer::timeout, this, &frmSplash::tmrInit_Timer);
}

QString frmSplash::VersionText() const { return m_lblVersion->text(); }

void frmSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The wait starts at the first showing only. The splash shows again when it comes back from
    // being minimised with a set-up task's window (the Reset question, a folder chooser): the
    // main window must not start behind the task, which starts the wait afresh when it ends.
    if (m_started || m_shownOnce)
        return;
    m_shownOnce = true;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    activateWindow();
    m_tmrInit.start();
}

bool frmSplash::RunSetUpKey(const QString& key) {
    if (m_started)
        return false;
    const std::function<void()> tasks[] = {[this] { SelectDatabasePath(this); },
                                           [this] { ResetDatabasePath(this); },
                                           [this] { DatabaseCreation(this); }};
    const int which = QStringLiteral("prd").indexOf(key);
    if (key.size() != 1 || which < 0)
        return false;
    // The main window must not start in the middle of a task; the wait begins afresh after it.
    m_tmrInit.stop();
    tasks[which]();
    if (!m_started)
        m_tmrInit.start();
    return true;
}

void frmSplash::tmrInit_Timer() {
    if (m_started)
        return;
    m_started = true;
    m_tmrInit.stop();
    if (m_startMain)
        m_startMain();
    hide();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (RunSetUpKey(event->text()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void frmSplash::paintEvent(QPaintEvent*) {
    // The background picture: a deep band in the program's accent colour with a lighter sweep.
    QPainter painter(this);
    const QColor accent = ColourFromBGR(kAccentColour);
    QLinearGradient band(rect().topLeft(), rect().bottomRight());
    band.setColorAt(0, accent.lighter(140));
    band.setColorAt(1, accent.darker(160));
    painter.fillRect(rect(), band);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 28));
    painter.drawEllipse(QPoint(width() * 4 / 5, -height() / 3), width() / 2, height());
    painter.setPen(Qt::white);
    painter.setFont(SplashFont(26, true));
    painter.drawText(QRect(TwipsToPixels(360), TwipsToPixels(600), width(), TwipsToPixels(900)),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tolvex QX3"));
    painter.setFont(SplashFont(10, false));
    painter.drawText(QRect(TwipsToPixels(360), TwipsToPixels(1440), width(), TwipsToPixels(400)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Legal aid costs claims, prepared and priced"));
    painter.setPen(QColor(255, 255, 255, 120));
    painter.drawLine(TwipsToPixels(360), TwipsToPixels(2100), width() - TwipsToPixels(360),
                     TwipsToPixels(2100));
}

} // namespace qx3
