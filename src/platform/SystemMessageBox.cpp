#include "SystemMessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "MessageText.h"
#include "WrappingLabel.h"

namespace qx3 {
namespace {

// The text's widest line sets the box's width, up to half the screen: a longer line wraps, and
// a word longer than that (a long path) breaks where it must. A text too tall for the screen
// scrolls, with the buttons below it in sight.
constexpr int kLeastTextWidth = 300;

QStyle::StandardPixmap IconOf(SystemIcon icon) {
    switch (icon) {
    case SystemIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case SystemIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case SystemIcon::Critical:
        break;
    }
    return QStyle::SP_MessageBoxCritical;
}

// A box with an owner opens centred over the owner's window. The position is set once the box
// has its size, so it is both right and asked for explicitly (some window managers otherwise
// put a box where they like).
class SystemBox : public QDialog {
public:
    SystemBox(const SystemMessage& message, QWidget* owner) : QDialog(owner), text_(this) {
        setWindowTitle(message.Title);
        auto* icon = new QLabel(this);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(IconOf(message.Icon), nullptr, this)
                            .pixmap(iconSize, iconSize));
        icon->setAlignment(Qt::AlignTop);

        auto* buttons = new QDialogButtonBox(this);
        QPushButton* defaultButton = nullptr;
        if (message.Buttons == SystemButtons::YesNo) {
            defaultButton = buttons->addButton(QDialogButtonBox::Yes);
            buttons->addButton(QDialogButtonBox::No);
        } else {
            defaultButton = buttons->addButton(QDialogButtonBox::Ok);
        }
        defaultButton->setDefault(true);
        buttons->setCenterButtons(false);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* grid = new QGridLayout(this);
        grid->addWidget(icon, 0, 0, Qt::AlignTop);
        grid->addWidget(text_.Label(), 0, 1, Qt::AlignTop);
        grid->addWidget(text_.View(), 0, 1, Qt::AlignTop);
        grid->addWidget(buttons, 1, 0, 1, 2);
        grid->setSizeConstraint(QLayout::SetFixedSize);

        int widest = 0;
        const QFontMetrics metrics(text_.Label()->font());
        for (const QString& line : message.Text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const int most = MessageBoxScreenArea(owner).width() / 2;
        const int width = std::clamp(widest + 2, std::min(kLeastTextWidth, most), most);
        // The text takes what the buttons, the margins and the gap between them leave.
        const QMargins margins = grid->contentsMargins();
        const int aroundText = margins.top() + margins.bottom() + grid->verticalSpacing() +
                               buttons->sizeHint().height();
        text_.Show(message.Text, width, aroundText, owner);
        // Enter answers the default button; Tab reaches a text that scrolls after the buttons.
        setTabOrder(buttons, text_.View());
        defaultButton->setFocus();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        if (const QWidget* owner = parentWidget()) {
            QRect frame = frameGeometry();
            frame.moveCenter(owner->window()->frameGeometry().center());
            move(frame.topLeft());
        }
    }

private:
    MessageText text_;
};

class QtSystemMessageBox : public ISystemMessageBox {
public:
    SystemAnswer Show(const SystemMessage& message, QWidget* owner) override {
        const std::unique_ptr<QDialog> box = MakeSystemMessageBox(message, owner);
        const bool accepted = box->exec() == QDialog::Accepted;
        if (message.Buttons == SystemButtons::YesNo)
            return accepted ? SystemAnswer::Yes : SystemAnswer::No;
        return SystemAnswer::OK;
    }
};

} // namespace

std::unique_ptr<QDialog> MakeSystemMessageBox(const SystemMessage& message, QWidget* owner) {
    return std::make_unique<SystemBox>(message, owner);
}

template <> ISystemMessageBox& DefaultOf<ISystemMessageBox>() {
    static QtSystemMessageBox box;
    return box;
}

} // namespace qx3
