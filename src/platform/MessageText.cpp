#include "MessageText.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "WrappingLabel.h"

namespace qx3 {
namespace {

// The share of the screen's height a message box may take, its title bar and borders included.
constexpr int kScreenPercent = 80;
// What a window manager's title bar and borders add round a box, as far as the box can know
// before it is shown.
constexpr int kFrameAllowance = 20;

} // namespace

QRect MessageBoxScreenArea(const QWidget* owner) {
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr
                                ? owner->screen()
                                : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1600, 600);
}

MessageText::MessageText(QWidget* parent)
    : label_(new WrappingLabel(parent)), view_(new QPlainTextEdit(parent)) {
    label_->setObjectName(QStringLiteral("lblText"));
    label_->hide();
    view_->setObjectName(QStringLiteral("txtLongText"));
    view_->setReadOnly(true);
    // The keys move through it as through any text: Ctrl+End reaches its end.
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view_->setFrameShape(QFrame::NoFrame);
    // As the label: a word longer than the line breaks, rather than running out of sight.
    view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->hide();
}

QWidget* MessageText::Show(const QString& text, int width, int aroundText, const QWidget* owner) {
    const int tallestBox = MessageBoxScreenArea(owner).height() * kScreenPercent / 100 -
                           kFrameAllowance;
    const int maxHeight =
        std::max(tallestBox - aroundText, 3 * label_->fontMetrics().lineSpacing());
    // The label lays out its whole text at every paint: it gets only a text that fits.
    if (!label_->TallerThan(text, width, maxHeight)) {
        label_->setText(text);
        const int height = std::max(label_->heightForWidth(width), 0);
        if (height <= maxHeight) {
            label_->setFixedSize(width, height);
            label_->show();
            view_->hide();
            view_->clear();
            return label_;
        }
    }
    label_->clear();
    label_->hide();
    view_->setPlainText(text);
    view_->setFixedSize(width, maxHeight);
    view_->show();
    return view_;
}

} // namespace qx3
