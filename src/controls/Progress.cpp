#include "Progress.h"

namespace qx3 {
namespace {
IProgressBar* g_bar = nullptr;
}

void SetProgressBar(IProgressBar* bar) { g_bar = bar; }
IProgressBar* CurrentProgressBar() { return g_bar; }

void SetProgress(long value, long max, const QString& text, bool reverse) {
    // Long loops call this once per row: most calls must cost a few comparisons.
    if (value > 1 && max > 600 && value % 600 != 0)
        return;
    if (!g_bar)
        return;
    const long shown = reverse ? max - value : value;
    if (g_bar->Max() != max)
        g_bar->SetMax(max);
    if (g_bar->Value() != shown)
        g_bar->SetValue(shown);
    if (g_bar->Text() != text)
        g_bar->SetText(text);
}

void ClearProgress() {
    if (!g_bar)
        return;
    g_bar->SetText(QString());
    g_bar->SetValue(0);
}

} // namespace qx3
