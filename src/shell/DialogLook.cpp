#include "DialogLook.h"

#include <QDialog>
#include <QLabel>

#include "Units.h"

namespace qx3 {

void ApplyDialogLook(QDialog& dialog, const QString& title, int widthTwips, int heightTwips) {
    dialog.setWindowTitle(QStringLiteral("Tolvex QX3 : ") + title);
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    dialog.setFont(font);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, Qt::white);
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
    dialog.setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                   int width, int height, bool rightAligned) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (rightAligned)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceInTwips(label, left, top, width, height);
    return label;
}

void PlaceInTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
}

} // namespace qx3
