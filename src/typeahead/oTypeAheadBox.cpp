#include "oTypeAheadBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "WindowRect.h"
#include "oTypeAheadBoxResult.h"

namespace Nimbletype {

namespace {

// Sets a window's place in the z-order above or among ordinary windows.
void AlwaysOnTop(QWidget* window, bool bOnTop) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, bOnTop);
}

bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsOwnKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || IsEnterKey(key);
}

// The text box as a host's own boxes beside it are drawn: flat, a square frame one pixel wide,
// grey or, with the focus, the selection colour; the text where a style's frame would put it.
class FlatTextBox : public QLineEdit {
public:
    // A text box's designed height, 285 twips, in pixels.
    static constexpr int kDesignHeight = 19;

    explicit FlatTextBox(QWidget* parent) : QLineEdit(parent) {
        setFrame(false);
        const int margin = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        setTextMargins(margin, 0, margin, 0);
    }

    // Taller only for a font whose line would not fit between the frame's edges.
    int Height() const { return std::max(kDesignHeight, fontMetrics().height() + 4); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        const QColor colour = hasFocus() ? palette().color(QPalette::Highlight).darker(125).toRgb()
                                         : QColor(0xB6, 0xB6, 0xB6);
        // In whole device pixels, each edge rounded as a fill rounds it, so that no edge is lost
        // between two pixels at a fractional display scale.
        const QTransform toDevice = painter.deviceTransform();
        const QRectF device = toDevice.mapRect(QRectF(rect()));
        const int left = qRound(device.left()), right = qRound(device.right());
        const int top = qRound(device.top()), bottom = qRound(device.bottom());
        // One logical pixel wide, in whole device pixels.
        const int line = std::max(1, static_cast<int>(std::floor(toDevice.m11() + 1e-6)));
        const QTransform toLogical = toDevice.inverted();
        const auto fill = [&](int x, int y, int w, int h) {
            painter.fillRect(toLogical.mapRect(QRectF(x, y, w, h)), colour);
        };
        fill(left, top, right - left, line);
        fill(left, bottom - line, right - left, line);
        fill(left, top, line, bottom - top);
        fill(right - line, top, line, bottom - top);
    }
};

} // namespace

oTypeAheadBox::oTypeAheadBox(QWidget* parent) : QWidget(parent) {
    txtText = new FlatTextBox(this);
    setFocusProxy(txtText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    txtText->installEventFilter(this);
    connect(txtText, &QLineEdit::textChanged, this, &oTypeAheadBox::Filter);

    // Another application in front hides the rows; back in front, they show again.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState) { PositionRows(); });

    // The rows live in one frameless window of their own, so they can reach outside the host's
    // borders. A tip window is placed exactly where asked and is never activated, so showing it
    // never takes the focus from the text box. Its parent ties it to the host window: it goes
    // with the box and is not shut out while the host is modal.
    m_resultsWindow =
        new QWidget(this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_resultsWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    m_resultsWindow->setFocusPolicy(Qt::NoFocus);
    AlwaysOnTop(m_resultsWindow, true);

    Layout();
}

ItemPtr oTypeAheadBox::AddItem(const QString& sText, const QString& sDescription, qint32 lItemData,
                               const QString& sFontName) {
    // Never an exception: a host calls this from its own event handlers, through which none may
    // pass. A failure is told by LastAddItemError.
    return m_rows.AddItem(sText, sDescription, lItemData, sFontName);
}

void oTypeAheadBox::Clear() {
    m_rows.Clear();
    BindRows();
    Layout();
}

QString oTypeAheadBox::Text() const {
    return txtText->text();
}

void oTypeAheadBox::SetText(const QString& sVal) {
    txtText->setText(sVal);
}

QMetaObject::Connection oTypeAheadBox::ConnectClick(QObject* context,
                                                    std::function<void(const ItemPtr&)> handler) {
    return connect(this, &oTypeAheadBox::Click, context, std::move(handler));
}

std::vector<oTypeAheadBoxResult*> oTypeAheadBox::ShownRows() const {
    std::vector<oTypeAheadBoxResult*> shown;
    if (!m_resultsWindow->isVisible())
        return shown;
    for (std::size_t slot = 0; slot < m_shownRows.size(); ++slot)
        shown.push_back(oResult[slot]);
    return shown;
}

bool oTypeAheadBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtText) {
        // The host window or a widget on the way down to the box.
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowStateChange:
            PositionRows();
            break;
        case QEvent::ParentChange:
            FollowHostWindow();
            PositionRows();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim our keys before any shortcut of the host window sees them.
        if (IsOwnKey(static_cast<QKeyEvent*>(event)->key())) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        return HandleKey(static_cast<QKeyEvent*>(event)->key());
    case QEvent::FocusIn:
        PositionRows();
        break;
    case QEvent::FocusOut:
        Layout();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool oTypeAheadBox::HandleKey(int key) {
    switch (key) {
    case Qt::Key_Down:
        m_rows.SelectNext();
        ShowSelection();
        return true;
    case Qt::Key_Up:
        m_rows.SelectPrevious();
        ShowSelection();
        return true;
    default:
        break;
    }
    if (!IsEnterKey(key))
        return false;
    // Enter is never passed on, chosen or not, so it cannot press the host's default button.
    if (const ItemPtr item = m_rows.SelectedItem())
        Choose(item);
    return true;
}

void oTypeAheadBox::resizeEvent(QResizeEvent*) {
    Layout();
}

void oTypeAheadBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        Layout();
    QWidget::changeEvent(event);
}

void oTypeAheadBox::showEvent(QShowEvent*) {
    FollowHostWindow();
}

void oTypeAheadBox::moveEvent(QMoveEvent*) {
    PositionRows();
}

bool oTypeAheadBox::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange)
        FollowHostWindow();
    else if (event->type() == QEvent::Hide)
        HideRows();
    return QWidget::event(event);
}

void oTypeAheadBox::FollowHostWindow() {
    for (const QPointer<QWidget>& widget : m_followed)
        if (widget)
            widget->removeEventFilter(this);
    m_followed.clear();
    frmParent = window();
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_followed.emplace_back(widget);
        if (widget->isWindow())
            break;
    }
}

bool oTypeAheadBox::HostIsActive() const {
    return window()->isActiveWindow() &&
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void oTypeAheadBox::Filter() {
    m_rows.Filter(txtText->text());
    BindRows();
    // Typing changes which rows show, not where the box is: the box or its window moving says so.
    Layout(true);
}

void oTypeAheadBox::Layout(bool keepPlace) {
    const int height = static_cast<FlatTextBox*>(txtText)->Height();
    setFixedHeight(height);
    txtText->setGeometry(0, 0, width(), height);
    PositionRows(keepPlace);
    update();
}

void oTypeAheadBox::PositionRows(bool keepPlace) {
    if (!txtText->hasFocus() || m_shownRows.empty() || !HostIsActive()) {
        HideRows();
        return;
    }
    int offset = 0;
    for (std::size_t slot = 0; slot < m_shownRows.size(); ++slot) {
        oTypeAheadBoxResult* row = oResult[slot];
        const int rowHeight = row->RowHeight();
        row->setGeometry(0, offset, width(), rowHeight);
        row->show();
        offset += rowHeight;
    }
    if (!keepPlace || !m_resultsWindow->isVisible()) {
        const QRect rect = WindowRect(txtText);
        m_rowsAt = QPoint(rect.left(), rect.top() + rect.height());
    }
    m_resultsWindow->setGeometry(m_rowsAt.x(), m_rowsAt.y(), width(), offset);
    m_resultsWindow->show();
}

void oTypeAheadBox::HideRows() {
    m_resultsWindow->hide();
}

void oTypeAheadBox::BindRows() {
    m_shownRows = m_rows.ActiveRows();
    for (std::size_t slot = 0; slot < m_shownRows.size(); ++slot) {
        const TypeAheadBoxRows::Row& row = m_rows.At(m_shownRows[slot]);
        oTypeAheadBoxResult* widget = ResultWidget(slot);
        widget->SetItem(row.Item);
        widget->SetFontName(row.FontName);
        widget->Compare(txtText->text());
    }
    for (std::size_t slot = m_shownRows.size(); slot < oResult.size(); ++slot)
        oResult[slot]->hide();
    ShowSelection();
}

void oTypeAheadBox::ShowSelection() {
    for (std::size_t slot = 0; slot < m_shownRows.size(); ++slot)
        oResult[slot]->SetSelected(m_rows.At(m_shownRows[slot]).Selected);
}

oTypeAheadBoxResult* oTypeAheadBox::ResultWidget(std::size_t slot) {
    while (oResult.size() <= slot) {
        auto* row = new oTypeAheadBoxResult(m_resultsWindow);
        const std::size_t index = oResult.size();
        connect(row, &oTypeAheadBoxResult::Click, this, &oTypeAheadBox::Choose);
        connect(row, &oTypeAheadBoxResult::MouseOver, this, [this, index] {
            if (index < m_shownRows.size())
                m_rows.MouseOver(m_shownRows[index]);
            ShowSelection();
        });
        connect(row, &oTypeAheadBoxResult::MouseOut, this, [this, index] {
            if (index < m_shownRows.size())
                m_rows.MouseOut(m_shownRows[index]);
            ShowSelection();
        });
        oResult.push_back(row);
    }
    return oResult[slot];
}

void oTypeAheadBox::Choose(const ItemPtr& cItem) {
    // Held by value: the row that offered the item may be given another as the text changes.
    const ItemPtr item = cItem;
    txtText->setText(item->Text());
    txtText->setCursorPosition(static_cast<int>(txtText->text().size()));
    const QPointer<oTypeAheadBox> self(this);
    emit Click(item);
    if (self)
        txtText->setFocus();
}

} // namespace Nimbletype
