#include "SystemMessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "WrappingLabel.h"

namespace qx3 {
namespace {

// The text's widest line sets the box's width, up to half the screen: a longer line wraps, and
// a word longer than that (a long path) breaks where it must.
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
    SystemBox(const SystemMessage& message, QWidget* owner) : QDialog(owner) {
        setWindowTitle(message.Title);
        auto* icon = new QLabel(this);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(IconOf(message.Icon), nullptr, this)
                            .pixmap(iconSize, iconSize));
        icon->setAlignment(Qt::AlignTop);

        auto* text = new WrappingLabel(this);
        text->setObjectName(QStringLiteral("lblText"));
        text->setText(message.Text);
        int widest = 0;
        const QFontMetrics metrics(text->font());
        for (const QString& line : message.Text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const QScreen* screen =
            owner != nullptr && owner->screen() != nullptr ? owner->screen()
                                                           : QGuiApplication::primaryScreen();
        const int most = screen != nullptr ? screen->availableGeometry().width() / 2 : 800;
        text->setFixedWidth(std::clamp(widest + 2, std::min(kLeastTextWidth, most), most));

        auto* buttons = new QDialogButtonBox(this);
        if (message.Buttons == SystemButtons::YesNo) {
            buttons->addButton(QDialogButtonBox::Yes)->setDefault(true);
            buttons->addButton(QDialogButtonBox::No);
        } else {
            buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
        }
        buttons->setCenterButtons(false);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* grid = new QGridLayout(this);
        grid->addWidget(icon, 0, 0, Qt::AlignTop);
        grid->addWidget(text, 0, 1);
        grid->addWidget(buttons, 1, 0, 1, 2);
        grid->setSizeConstraint(QLayout::SetFixedSize);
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
