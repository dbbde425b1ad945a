#include "oTypeAheadBoxResult.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QtMath>

#include "TypeAheadBoxRows.h"

namespace Nimbletype {

const QColor oTypeAheadBoxResult::kNormalColour{0x66, 0x66, 0x66};
const QColor oTypeAheadBoxResult::kSelectedColour{0x00, 0x72, 0xBC};

namespace {

constexpr qreal kTextPointSize = 8.25;
constexpr qreal kDescriptionPointSize = 6.75;
const QColor kBorderColour{0x44, 0x44, 0x44};

QLabel* MakeLabel(QWidget* parent, bool bold, qreal pointSize) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// A label as wide as its text, spaces included, so none of it is cut.
void FitToText(QLabel* label) {
    label->resize(qCeil(QFontMetricsF(label->font()).horizontalAdvance(label->text())),
                  QFontMetrics(label->font()).height());
}

// Swallows the second click of a double-click on a row. The first click chose the row, so by the
// second the rows have gone or another item shows in its place: that click must neither choose
// the other item nor press whatever the rows covered in the host window.
class SecondClickGuard : public QObject {
public:
    static void Arm(const QMouseEvent& click) {
        static QPointer<SecondClickGuard> current;
        if (current)
            current->Disarm();
        current = new SecondClickGuard(click);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_state == State::Done)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_state == State::Swallowing || IsSecondClick(*static_cast<QMouseEvent*>(event))) {
                m_state = State::Swallowing;
                return true;
            }
            Disarm();
            break;
        case QEvent::MouseButtonRelease:
            if (m_state == State::Swallowing) {
                Disarm();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    enum class State { Waiting, Swallowing, Done };

    explicit SecondClickGuard(const QMouseEvent& click)
        : QObject(QCoreApplication::instance()), m_time(click.timestamp()),
          m_position(click.globalPosition()) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // Within the time and distance that make a double-click.
    bool IsSecondClick(const QMouseEvent& press) const {
        const QStyleHints* hints = QGuiApplication::styleHints();
        const quint64 elapsed = press.timestamp() - m_time; // an earlier time wraps to huge
        return elapsed <= static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
               (press.globalPosition() - m_position).manhattanLength() <=
                   hints->mouseDoubleClickDistance();
    }

    // Deleted later: this may be running inside its own filter.
    void Disarm() {
        m_state = State::Done;
        deleteLater();
    }

    State m_state = State::Waiting;
    quint64 m_time;
    QPointF m_position;
};

} // namespace

oTypeAheadBoxResult::oTypeAheadBoxResult(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    lblText1 = MakeLabel(this, false, kTextPointSize);
    lblText2 = MakeLabel(this, true, kTextPointSize);
    lblText3 = MakeLabel(this, false, kTextPointSize);
    lblDescription = MakeLabel(this, false, kDescriptionPointSize);
    for (QLabel* label : {lblText1, lblText2, lblText3})
        label->move(kMargin, kMargin);
    FitToText(lblText1);
    FitToText(lblDescription);
}

void oTypeAheadBoxResult::SetFontName(const QString& sFontName) {
    for (QLabel* label : {lblText1, lblText2, lblText3, lblDescription}) {
        QFont font = label->font();
        font.setFamily(sFontName);
        label->setFont(font);
        FitToText(label);
    }
    LayoutRow();
}

void oTypeAheadBoxResult::SetSelected(bool bVal) {
    m_selected = bVal;
    update();
}

void oTypeAheadBoxResult::SetItem(const ItemPtr& cItem) {
    m_item = cItem;
    lblDescription->setText(m_item ? m_item->Description() : QString());
    lblDescription->setVisible(!lblDescription->text().isEmpty());
    LayoutRow();
}

void oTypeAheadBoxResult::Compare(const QString& sText) {
    const MatchParts parts = Nimbletype::Compare(m_item ? m_item->Text() : QString(), sText);
    lblText1->setText(parts.Text1);
    lblText2->setText(parts.Text2);
    lblText3->setText(parts.Text3);

    // Each part starts where the text before it ends as one run would set it: the advances are
    // summed unrounded, so the regular and bold parts join with no gap or overlap of their own.
    qreal x = kMargin;
    for (QLabel* label : {lblText1, lblText2, lblText3}) {
        FitToText(label);
        label->move(qRound(x), kMargin);
        label->setVisible(!label->text().isEmpty());
        x += QFontMetricsF(label->font()).horizontalAdvance(label->text());
    }
}

int oTypeAheadBoxResult::RowHeight() const {
    int bottom = lblText1->y() + lblText1->height();
    if (!lblDescription->text().isEmpty())
        bottom = lblDescription->y() + lblDescription->height();
    return bottom + lblText1->y();
}

void oTypeAheadBoxResult::LayoutRow() {
    lblDescription->setGeometry(kMargin, lblText1->y() + lblText1->height(), width() - 2 * kMargin,
                                lblDescription->height());
}

void oTypeAheadBoxResult::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = m_selected ? kSelectedColour : kNormalColour;
    // The background picture: a soft sheen from the top edge down.
    QLinearGradient sheen(0, 0, 0, height());
    sheen.setColorAt(0, colour.lighter(125));
    sheen.setColorAt(1, colour);
    painter.fillRect(rect(), sheen);

    // No top line: stacked rows share the line between them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBorderColour);
    painter.drawRect(0, 0, kBorder, height());
    painter.drawRect(width() - kBorder, 0, kBorder, height());
    painter.drawRect(0, height() - kBorder, width(), kBorder);
}

void oTypeAheadBoxResult::resizeEvent(QResizeEvent*) {
    LayoutRow();
}

void oTypeAheadBoxResult::enterEvent(QEnterEvent*) {
    emit MouseOver();
}

void oTypeAheadBoxResult::leaveEvent(QEvent*) {
    emit MouseOut();
}

void oTypeAheadBoxResult::mousePressEvent(QMouseEvent* event) {
    m_clickRaised = false;
    event->accept();
}

void oTypeAheadBoxResult::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton)
        RaiseClick();
}

void oTypeAheadBoxResult::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint()) || m_clickRaised || !m_item)
        return;
    // Armed first: the host may delete the rows when told of the choice.
    SecondClickGuard::Arm(*event);
    RaiseClick();
}

void oTypeAheadBoxResult::RaiseClick() {
    if (m_clickRaised || !m_item)
        return;
    m_clickRaised = true;
    emit Click(m_item);
}

} // namespace Nimbletype
