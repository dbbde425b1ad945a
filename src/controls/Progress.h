#pragma once
// The progress calls of long operations, shown on the main window footer's progress bar.
#include <QString>

namespace qx3 {

// What SetProgress needs of a progress bar: its maximum, value and text.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual long Max() const = 0;
    virtual void SetMax(long max) = 0;
    virtual long Value() const = 0;
    virtual void SetValue(long value) = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
};

// The footer registers its bar (nullptr when it goes); with none registered the calls do nothing.
void SetProgressBar(IProgressBar* bar);
IProgressBar* CurrentProgressBar();

// Shows value of max with text. Above a maximum of 600 only 0, 1 and the multiples of 600 reach
// the bar, and only what differs from the bar is written (max before value). With reverse,
// max - value is shown.
void SetProgress(long value, long max, const QString& text, bool reverse = false);
// Empties the bar: no text, value 0; the maximum stays.
void ClearProgress();

} // namespace qx3
