/*
 * Opens each section editor on screen and checks its geometry against the fonts actually
 * installed, then checks the Outcome of Case lists and frames for alignment. Every check uses
 * InWindow, which puts widgets with different parents into the window's coordinates so that they
 * can be compared. The parameterised test walks every widget under the bxGeneral frame. The fixed
 * test opens one editor and compares its five lists and two frames.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "SectionEditorFixture.h"
#include "ValidatedTextBox.h"
#include "oFrame.h"

namespace qx3::test {
namespace {

// Where a widget stands in its window.
QRect InWindow(const QWidget* w) {
    // The widget's origin is mapped to window coordinates and its size is kept. For example, a
    // 100x20 box at (10,5) in a frame at (30,40) of the window gives (40,45,100,20).
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

class SectionEditorLayout : public SectionEditorTest,
                            public ::testing::WithParamInterface<const SectionEditorSpec*> {};

// With the fonts actually installed, every label, tick box and field of a section editor stands
// inside its frame, no label is cut short, and the Previous/Next captions keep to one line.
TEST_P(SectionEditorLayout, EveryCaptionTickBoxAndFieldShowsWhole) {
    auto editor = Open(*GetParam());
    editor->show();
    // Geometry and font metrics are read only once the window is exposed and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    const QWidget* main = editor->findChild<oFrame*>(QStringLiteral("bxGeneral"));
    ASSERT_NE(main, nullptr);
    for (const QWidget* w : main->findChildren<QWidget*>()) {
        const bool field = qobject_cast<const QLabel*>(w) || qobject_cast<const oCheckBox*>(w) ||
                           qobject_cast<const ValidatedTextBox*>(w) ||
                           qobject_cast<const oAllPurposeBox*>(w) ||
                           qobject_cast<const QComboBox*>(w) || qobject_cast<const oFrame*>(w);
        // Only visible widgets sitting directly in a frame are checked, so the inner parts of
        // composite controls are passed over.
        if (!field || !w->isVisibleTo(editor.get()) ||
            qobject_cast<const oFrame*>(w->parent()) == nullptr)
            continue;
        const std::string what =
            w->objectName().toStdString() + " " +
            (qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text().toStdString()
                                            : std::string());
        // The first check is in window coordinates; the second uses the parent's own rect, since
        // geometry() is relative to the parent.
        EXPECT_TRUE(InWindow(main).contains(InWindow(w))) << what;
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << what;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // A wrapping label needs the height its text takes at its width; any other label needs
            // the width of its text.
            if (label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << what;
            else
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << what;
        }
    }
    const auto* switcher = Find<oLeftRightButton>(*editor, QStringLiteral("oFormSwitcher"));
    for (const oCustomButton* button : {switcher->LeftButton(), switcher->RightButton()}) {
        const QFontMetrics metrics(button->font());
        // A caption that fits on one line has a wrapped bounding height equal to one line's
        // height; a wrapped caption measures two lines or more.
        EXPECT_EQ(metrics
                      .boundingRect(button->CaptionRect(), Qt::AlignCenter | Qt::TextWordWrap,
                                    button->Caption())
                      .height(),
                  metrics.height())
            << button->Caption().toStdString();
    }
}

std::string EditorName(const ::testing::TestParamInfo<const SectionEditorSpec*>& p) {
    return p.param->name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SectionEditors, SectionEditorLayout,
                         ::testing::ValuesIn(SectionEditorSpecs()), EditorName);

// The outcome answers are long: each list's popup shows every entry whole, and the
// "Claim1A Only" frames start where the lists start.
TEST_F(SectionEditorTest, OutcomeListsShowEveryEntryWholeWithTheFramesInLineWithThem) {
    auto editor = Open(OutcomeOfCaseEditor());
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    const QList<QComboBox*> lists = editor->findChildren<QComboBox*>();
    ASSERT_EQ(lists.size(), 5);
    for (QComboBox* list : lists) {
        // The popup is opened so that the view has its real viewport width, which is then compared
        // with the widest entry.
        list->showPopup();
        QAbstractItemView* view = list->view();
        EXPECT_GE(view->viewport()->width(), view->sizeHintForColumn(0))
            << list->objectName().toStdString();
        list->hidePopup();
        // Every list's left edge is compared with the first list's, in findChildren order.
        EXPECT_EQ(InWindow(list).left(), InWindow(lists.front()).left());
    }
    for (const char* frame : {"bxClaim1A", "oFrame1"})
        EXPECT_EQ(InWindow(Find<oFrame>(*editor, QString::fromLatin1(frame))).left(),
                  InWindow(lists.front()).left())
            << frame;
}

} // namespace
} // namespace qx3::test
