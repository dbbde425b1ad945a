#pragma once
// A list grid over a real claim's schedule of time, shown offscreen.
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clsQX3Form.h"
#include "oSGrid.h"

namespace qx3::test {

struct TimeItemSpec {
    std::string date;
    std::string description;
    int order = 0; // 0: the order the claim gives a new item
};

class SGridFixture : public ::testing::Test {
protected:
    SGridFixture() {
        host.resize(460, 340);
        grid = new oSGrid(&host);
        // 6300 twips of inner grid: one pixel of border each side.
        grid->setGeometry(0, 0, 422, 300);
    }

    std::shared_ptr<clsQX3ScheduleOfTimeItem> Add(const TimeItemSpec& spec) {
        auto item = claim.AddScheduleOfTimeItem();
        item->SetdDate(spec.date);
        item->SetDescription(spec.description);
        if (spec.order != 0)
            item->SetOrderID(spec.order);
        return item;
    }
    void AddAll(const std::vector<TimeItemSpec>& specs) {
        for (const auto& spec : specs)
            Add(spec);
    }

    // Date and description shown, the date's serial as a hidden sort key when asked.
    void ShowSchedule(bool orderable, bool sortByDate) {
        grid->SetOrderable(orderable);
        grid->AddColumn("Date", 2, 1, 20, "DDate");
        grid->AddColumn("Description", 0, 0, 60, "description");
        if (sortByDate)
            grid->AddColumn("DateSerial", 2, 1, 0, "DDateSerial", false, false, false, 0, true, 100,
                            false);
        grid->SetItemCollection(claim.ScheduleOfTimeItemsCollection());
        grid->Draw();
    }

    void ShowAndWait() {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QString Cell(int row, int col) const {
        return grid->Model()->index(row - 1, col - 1).data().toString();
    }
    QStringList Column(int col) const {
        QStringList out;
        for (int r = 1; r <= grid->Rows(); ++r)
            out << Cell(r, col);
        return out;
    }
    // Order ids of the claim's items, in collection order.
    std::vector<int> Orders() const {
        std::vector<int> out;
        for (const auto& item : *claim.ScheduleOfTimeItemsCollection())
            out.push_back(item->OrderID());
        return out;
    }
    QPoint PointOfRow(int row) const {
        return grid->sgGrid()->visualRect(grid->Model()->index(row - 1, 0)).center();
    }

    clsQX3Form claim;
    QWidget host;
    oSGrid* grid = nullptr;
};

} // namespace qx3::test
