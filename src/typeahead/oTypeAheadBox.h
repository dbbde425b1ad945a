#pragma once
// The type-ahead box: a text box that offers, in a stack of rows directly under itself, up to
// ten of the items added to it whose text contains what has been typed.
#include <vector>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "INimbletypeTypeAheadBox.h"
#include "TypeAheadBoxRows.h"

class QLineEdit;

namespace Nimbletype {

class oTypeAheadBoxResult;

class oTypeAheadBox : public QWidget, public INimbletypeTypeAheadBox {
    Q_OBJECT
    Q_INTERFACES(INimbletypeTypeAheadBox)
    Q_PROPERTY(QString Text READ Text WRITE SetText USER true)
    Q_PROPERTY(bool PurgeDuplicates READ PurgeDuplicates WRITE SetPurgeDuplicates)

public:
    // How often the box checks that its window is still in front while it has the focus.
    static constexpr int kCheckFocusInterval = 100;

    explicit oTypeAheadBox(QWidget* parent = nullptr);

    ItemPtr AddItem(const QString& sText, const QString& sDescription = {}, qint32 lItemData = -1,
                    const QString& sFontName = QStringLiteral("Tahoma")) override;
    void Clear() override;
    QString Text() const override;
    void SetText(const QString& sVal) override;
    bool PurgeDuplicates() const override { return m_rows.PurgeDuplicates(); }
    void SetPurgeDuplicates(bool bVal) override { m_rows.SetPurgeDuplicates(bVal); }
    QWidget* hwnd() override { return this; }
    QMetaObject::Connection ConnectClick(QObject* context,
                                         std::function<void(const ItemPtr&)> handler) override;

    // The parts, open to the library's own tests.
    QLineEdit* txtText = nullptr;
    QTimer tmrCheckFocus;
    const TypeAheadBoxRows& Rows() const { return m_rows; }
    // The window that holds the shown rows, and the rows in it from the top.
    QWidget* ResultsWindow() const { return m_resultsWindow; }
    std::vector<oTypeAheadBoxResult*> ShownRows() const;

signals:
    void Click(const Nimbletype::ItemPtr& cItem);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Filter();
    void Layout();
    void PositionRows();
    void HideRows();
    // Puts the active rows' items into the row widgets, in order.
    void BindRows();
    void ShowSelection();
    void Choose(const ItemPtr& cItem);
    bool HandleKey(int key);
    void CheckFocus();
    oTypeAheadBoxResult* ResultWidget(std::size_t slot);

    TypeAheadBoxRows m_rows;
    QPointer<QWidget> frmParent;
    QWidget* m_resultsWindow = nullptr;
    std::vector<oTypeAheadBoxResult*> oResult; // row widgets, reused as the matches change
    std::vector<int> m_shownRows;              // the row index each bound widget stands for
};

} // namespace Nimbletype
