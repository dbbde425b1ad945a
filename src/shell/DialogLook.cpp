/*
 * Builds the shell's dialogs in twips. ApplyDialogLook sets the caption, font, white background
 * and fixed size, and each Place helper creates a named child widget owned by its parent and
 * positions it through PlaceInTwips, which converts every edge to pixels with TwipsToPixels.
 */
#include "DialogLook.h"

#include <QDialog>
#include <QLabel>

#include "Units.h"
#include "oCustomButton.h"
#include "oFrame.h"
#include "oHeaderBar.h"

namespace qx3 {

void ApplyDialogLook(QDialog& dialog, const QString& title, int widthTwips, int heightTwips) {
    dialog.setWindowTitle(QStringLiteral("Tolvex QX3 : ") + title);
    QFont font;
    // DejaVu Sans is the fallback family where Tahoma is not installed.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    dialog.setFont(font);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, Qt::white);
    dialog.setPalette(palette);
    // Without this, the white Window colour set above is not painted behind the dialog.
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

oHeaderBar* PlaceHeaderBar(QDialog& dialog, int widthTwips, const QString& caption,
                           const QString& subCaption, int iconGroup) {
    auto* header = new oHeaderBar(&dialog);
    header->setObjectName(QStringLiteral("oHeader"));
    header->SetCaption(caption);
    header->SetSubCaption(subCaption);
    header->SetIconGroup(iconGroup);
    PlaceInTwips(header, 0, 0, widthTwips, 1200);
    return header;
}

oFrame* PlaceMainFrame(QDialog& dialog, int dialogWidthTwips, const QString& caption,
                       int heightTwips) {
    auto* frame = new oFrame(&dialog);
    frame->setObjectName(QStringLiteral("bxGeneral"));
    frame->SetCaption(caption);
    // A 6000-twip dialog gives a frame 5760 twips wide from x = 120, ending 120 twips before the
    // right edge.
    PlaceInTwips(frame, 120, 1320, dialogWidthTwips - 240, heightTwips);
    return frame;
}

oCustomButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, int left,
                           int top, int widthTwips) {
    auto* button = new oCustomButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    PlaceInTwips(button, left, top, widthTwips, 375);
    return button;
}

SaveCancelButtons PlaceSaveCancelButtons(QX3Dialog& dialog, int dialogWidthTwips, int top) {
    // For a 6000-twip dialog, Save spans 4665 to 5880, leaving a 120-twip margin. Cancel spans
    // 3330 to 4545, leaving a 120-twip gap before Save.
    const int saveLeft = dialogWidthTwips - 120 - 1215;
    const SaveCancelButtons buttons = MakeSaveCancelButtons(dialog);
    PlaceInTwips(buttons.Save, saveLeft, top, 1215, 375);
    PlaceInTwips(buttons.Cancel, saveLeft - 120 - 1215, top, 1215, 375);
    return buttons;
}

} // namespace qx3
