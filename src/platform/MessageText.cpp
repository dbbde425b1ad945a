#include "MessageText.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "WrappingLabel.h"

namespace qx3 {

QRect MessageBoxScreenArea(const QWidget* owner) {
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr
                                ? owner->screen()
                                : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1600, 600);
}

int TallestMessageBox(const QWidget* owner) {
    return MessageBoxScreenArea(owner).height() * kMessageBoxScreenPercent / 100 -
           kMessageBoxFrameAllowance;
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

QWidget* MessageText::Show(const QString& text, int width, int maxHeight) {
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
