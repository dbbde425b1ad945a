#pragma once
// The yes/no field: a tick box without a caption, framed by one pixel that turns blue while it
// has the focus.
#include <QWidget>

class QCheckBox;

namespace qx3 {

class oCheckBox : public QWidget {
    Q_OBJECT
public:
    static constexpr std::uint32_t kRestColour = 0xFFFFFF;
    static constexpr std::uint32_t kFocusColour = 0xBC7200;

    explicit oCheckBox(QWidget* parent = nullptr);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Checked() const;
    // Raises Click only when the state changes.
    void SetChecked(bool checked);

    QCheckBox* TickBox() const { return m_chkCheck; }
    // The colour of the frame round the tick box.
    QColor FrameColour() const;
    // The colour of the square, one pixel inside the frame.
    QColor OutlineColour() const;

signals:
    // The new state, after every change by the user or the program.
    void Click(bool bNewVal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetFrame(std::uint32_t bgr);

    QCheckBox* m_chkCheck = nullptr;
};

} // namespace qx3
