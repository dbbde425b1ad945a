/*
 * Builds the status band's children at fixed twip positions and refreshes the clock label once a
 * second from a timer started in the constructor. It also registers its own progress bar as the
 * current one for as long as the footer lives. Resizing keeps the progress bar along the top edge
 * and the stopwatch against the right margin.
 */
#include "oFooterBar.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "ProgressBarWidget.h"
#include "Regional.h"
#include "Units.h"
#include "oTimeSpentBox.h"

namespace qx3 {
namespace {

constexpr int kHeightPixels = 60;
constexpr int kProgressHeightTwips = 210;
constexpr int kMarginTwips = 120;
constexpr int kTimeSpentTopTwips = 270;
constexpr std::uint32_t kTextGrey = 0x666666;

QLabel* MakeLabel(QWidget* parent, const char* name, double points, bool bold, int left, int top,
                  int width, int height) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColourFromBGR(kTextGrey));
    label->setPalette(palette);
    label->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                       TwipsToPixels(height));
    return label;
}

} // namespace

oFooterBar::oFooterBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeightPixels);
    m_pbProgress = new ProgressBarWidget(this);
    m_lblDateTime = MakeLabel(this, "lblDateTime", 9.75, true, kMarginTwips, 330, 3975, 300);
    m_lblProgramInfo = MakeLabel(this, "lblProgramInfo", 8.25, false, kMarginTwips, 570, 1815, 255);
    m_oTimeSpent = new oTimeSpentBox(this);
    m_oTimeSpent->setObjectName(QStringLiteral("oTimeSpent"));
    m_tmrUpdate = new QTimer(this);
    m_tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    m_tmrUpdate->setInterval(1000);
    connect(m_tmrUpdate, &QTimer::timeout, this, &oFooterBar::UpdateInfo);
    // An empty version still shows the program name, so the label is never blank before the host
    // sets the version.
    SetVersionInfo(QString());
    // Filled once by hand, since the timer's first tick only comes a second after start().
    UpdateInfo();
    m_tmrUpdate->start();
    SetProgressBar(m_pbProgress);
}

oFooterBar::~oFooterBar() {
    // The registration is cleared only while it still points at this footer's bar, so a bar that
    // other code registered later stays in place.
    if (CurrentProgressBar() == m_pbProgress)
        SetProgressBar(nullptr);
}

void oFooterBar::UpdateInfo() {
    const QDateTime now = Now();
    m_lblDateTime->setText(LongDateText(now.date()) + QStringLiteral(" | ") +
                           ShortTimeText(now.time()));
}

void oFooterBar::SetVersionInfo(const QString& version) {
    m_lblProgramInfo->setText(QStringLiteral("Tolvex QX3 v") + version);
}

QString oFooterBar::ProgramInfo() const { return m_lblProgramInfo->text(); }
QString oFooterBar::DateTimeInfo() const { return m_lblDateTime->text(); }

void oFooterBar::paintEvent(QPaintEvent*) {
    // The background picture: a soft band from white to light grey.
    QPainter painter(this);
    QLinearGradient band(rect().topLeft(), rect().bottomLeft());
    band.setColorAt(0, ColourFromBGR(0xFFFFFF));
    band.setColorAt(1, ColourFromBGR(0xEDEDED));
    painter.fillRect(rect(), band);
}

void oFooterBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The x is the width minus the stopwatch's width minus the margin, so its right edge sits
    // kMarginTwips from the footer's right edge. It depends on width(), hence the move on every
    // resize.
    m_oTimeSpent->move(width() - m_oTimeSpent->width() - TwipsToPixels(kMarginTwips),
                       TwipsToPixels(kTimeSpentTopTwips));
    // The bar spans the whole width at a fixed twip height along the top; the labels start below
    // it, at 330 and 570 twips.
    m_pbProgress->setGeometry(0, 0, width(), TwipsToPixels(kProgressHeightTwips));
}

} // namespace qx3
