#pragma once
// The type-ahead box: a text box that offers, in a stack of rows directly under itself, up to
// ten of the items added to it whose text contains what has been typed. The rows follow the host
// window by its events (moves and resizes of the window and of every widget between it and the
// box, its activation, the application's state), so an idle box does no work at all.
#include <vector>

#include <QPointer>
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
    explicit oTypeAheadBox(QWidget* parent = nullptr);

    ItemPtr AddItem(const QString& sText, const QString& sDescription, qint32 lItemData,
                    const QString& sFontName) override;
    AddItemError LastAddItemError() const override { return m_rows.LastAddItemError(); }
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
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Filter();
    // `keepPlace`: the rows, where shown, stay where they stand (PositionRows).
    void Layout(bool keepPlace = false);
    // Shows the rows under the box, or hides them. Where they are placed anew, the window system
    // is asked where the box's window is; with `keepPlace`, rows already shown stay where they
    // stand, so that typing never waits on it.
    void PositionRows(bool keepPlace = false);
    void HideRows();
    // Puts the active rows' items into the row widgets, in order.
    void BindRows();
    void ShowSelection();
    void Choose(const ItemPtr& cItem);
    bool HandleKey(int key);
    // Watches the host window and every widget between it and the box.
    void FollowHostWindow();
    bool HostIsActive() const;
    oTypeAheadBoxResult* ResultWidget(std::size_t slot);

    TypeAheadBoxRows m_rows;
    QPointer<QWidget> frmParent;
    std::vector<QPointer<QWidget>> m_followed; // frmParent and the widgets down to the box
    QWidget* m_resultsWindow = nullptr;
    QPoint m_rowsAt; // where the rows were last placed, in the units of mapToGlobal
    std::vector<oTypeAheadBoxResult*> oResult; // row widgets, reused as the matches change
    std::vector<int> m_shownRows;              // the row index each bound widget stands for
};

} // namespace Nimbletype
