/*
 * Builds and shows the program's message box, with every length given in twips and converted to
 * pixels. The constructor creates the header, a button strip with four buttons at fixed places,
 * and a single-shot timer wired to OK. Initialise then picks which buttons show and which is the
 * default, sets the header's icon group, lays the text out through Arrange, and starts the focus,
 * the timer and the alert sound. Each button stores its code in response_, stops the timer and
 * hides the box, which ends the modal display. showEvent centres the box on the primary screen.
 */
#include "frmMessageBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include "MessageBox.h"
#include "Sound.h"
#include "Units.h"
#include "oCustomButton.h"
#include "oHeaderBar.h"

namespace qx3 {
namespace {

constexpr int kInnerWidth = 6615; // twips, as every length below
constexpr int kTextLeft = 120, kTextTop = 1320, kTextWidth = 6330;
constexpr int kStripLeft = 120, kStripWidth = 6375, kStripHeight = 1215;
constexpr int kTextToButtons = 240;
// TwipsToPixels truncates: 1095 twips give 73 pixels (1095 / 15).
constexpr int kButtonWidth = 1095, kButtonHeight = 495;
// The box's outer height is the strip's top and height less 300; the thin title bar and borders
// of a tool window take about another 300, which leaves the inner height.
constexpr int kOuterLess = 300, kFrameAllowance = 300;

QFont BoxFont() {
    QFont font;
    // DejaVu Sans is used where Tahoma is not installed.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

QString AlertSoundPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Sounds/Alert.wav");
}

frmMessageBox::frmMessageBox(QWidget* parent)
    : QX3Dialog(QStringLiteral("frmMessageBox"), parent), text_(this) {
    // A fixed tool window without minimise, maximise or close boxes.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetCloseAction(CloseAction::Ignore);
    setFont(BoxFont());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColourFromBGR(0xFFFFFF));
    setPalette(palette);

    header_ = new oHeaderBar(this);
    header_->setObjectName(QStringLiteral("oHeader"));
    header_->setGeometry(0, 0, TwipsToPixels(kInnerWidth), TwipsToPixels(1200));

    buttonStrip_ = new QWidget(this);
    buttonStrip_->setObjectName(QStringLiteral("pctButtons"));

    // OK and No share the left position 5280 (352 pixels), because no button set shows both; Yes
    // sits to the left of No, and Cancel is at the strip's left edge.
    ok_ = AddButton("cmdOK", QStringLiteral("OK"), 5280, mrOK);
    yes_ = AddButton("cmdYes", QStringLiteral("Yes"), 4080, mrYes);
    no_ = AddButton("cmdNo", QStringLiteral("No"), 5280, mrNo);
    cancel_ = AddButton("cmdCancel", QStringLiteral("Cancel"), 0, mrCancel);
    setTabOrder(ok_, yes_);
    setTabOrder(yes_, no_);
    setTabOrder(no_, cancel_);
    setTabOrder(cancel_, text_.View()); // Tab reaches a text that scrolls

    autoOK_ = new QTimer(this);
    autoOK_->setSingleShot(true);
    // When the timer fires it clicks OK, so the box answers as if the user had pressed OK.
    connect(autoOK_, &QTimer::timeout, ok_, &oCustomButton::click);
}

oCustomButton* frmMessageBox::AddButton(const char* name, const QString& caption, int leftTwips,
                                        int code) {
    auto* button = new oCustomButton(caption, buttonStrip_);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipsToPixels(leftTwips), 0, TwipsToPixels(kButtonWidth),
                        TwipsToPixels(kButtonHeight));
    connect(button, &oCustomButton::Click, this, [this, code] {
        response_ = code;
        // Stopping the timer keeps a later timeout from clicking OK on a box that is already
        // closed.
        autoOK_->stop();
        hide(); // ends the modal display
    });
    return button;
}

void frmMessageBox::Initialise(const QString& text, const QString& title, int buttons, int icon,
                               int autoOKSeconds) {
    header_->SetCaption(title);
    setWindowTitle(title);

    struct Set {
        bool ok, yes, no, cancel;
        oCustomButton* defaultButton;
    };
    Set set{true, true, true, true, nullptr}; // an unknown set leaves all four, none default
    switch (buttons) {
    case mbOK:
        set = {true, false, false, false, ok_};
        break;
    case mbOKCancel:
        set = {true, false, false, true, ok_};
        break;
    case mbYesNo:
        set = {false, true, true, false, yes_};
        break;
    case mbYesNoCancel:
        set = {false, true, true, true, yes_};
        break;
    default:
        break;
    }
    ok_->setVisible(set.ok);
    yes_->setVisible(set.yes);
    no_->setVisible(set.no);
    cancel_->setVisible(set.cancel);
    // For an unknown set this is null, so no button is the default.
    SetDefaultButton(set.defaultButton);
    // No cancel button: Escape presses nothing.
    SetCancelButton(nullptr);

    switch (icon) {
    case miError:
        header_->SetIconGroup(2);
        break;
    case miQuestion:
        header_->SetIconGroup(4);
        break;
    case miNotice:
        header_->SetIconGroup(3);
        break;
    default:
        // Any icon code not listed here gets icon group 0.
        header_->SetIconGroup(0);
        break;
    }

    Arrange(text);

    // The focus starts on the first shown button in tab order.
    for (oCustomButton* button : {ok_, yes_, no_, cancel_}) {
        // isHidden reflects only setVisible(false); isVisible would be false for every button,
        // because the box is not shown yet.
        if (!button->isHidden()) {
            button->setFocus();
            break;
        }
    }

    // A value of zero or below starts no timer.
    if (autoOKSeconds > 0)
        autoOK_->start(autoOKSeconds * 1000);

    PlayWav(AlertSoundPath());
}

void frmMessageBox::Arrange(const QString& text) {
    const int stripHeight = TwipsToPixels(kStripHeight);
    // The inner height is the text's top and height, the gap, the strip, less the allowances.
    const int aroundText = TwipsToPixels(kTextTop) + TwipsToPixels(kTextToButtons) + stripHeight -
                           TwipsToPixels(kOuterLess) - TwipsToPixels(kFrameAllowance);
    // aroundText comes to 88 + 16 + 81 - 20 - 20 = 145 pixels, the height the box takes up besides
    // the text, given to Show along with the 422-pixel text width.
    QWidget* shown = text_.Show(text, TwipsToPixels(kTextWidth), aroundText, parentWidget());
    shown->move(TwipsToPixels(kTextLeft), TwipsToPixels(kTextTop));
    const int textHeight = shown->height();
    // The strip is placed under the text at its actual height: a 40-pixel text puts it at 88 + 40
    // + 16 = 144.
    const int stripTop = TwipsToPixels(kTextTop) + textHeight + TwipsToPixels(kTextToButtons);
    buttonStrip_->setGeometry(TwipsToPixels(kStripLeft), stripTop, TwipsToPixels(kStripWidth),
                              stripHeight);
    const int inner =
        stripTop + stripHeight - TwipsToPixels(kOuterLess) - TwipsToPixels(kFrameAllowance);
    // With the strip at 144, the inner height is 144 + 81 - 20 - 20 = 185 pixels, and the width is
    // a fixed 441.
    setFixedSize(TwipsToPixels(kInnerWidth), inner);
}

void frmMessageBox::showEvent(QShowEvent* event) {
    QX3Dialog::showEvent(event);
    // primaryScreen can be null when no screen is attached, and then the box keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        // The frame geometry, title bar included, is centred on the screen's available area, which
        // leaves out areas such as task bars.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace qx3
