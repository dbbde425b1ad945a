#pragma once
// A claim with fee earner groups and fee earners for the schedule of time and communications
// windows, on the list editors' fixture (scripted message boxes, no modal window left open).
#include <QApplication>
#include <QTest>

#include <memory>
#include <string>

#include "../lists/ListEditorsFixture.h"
#include "clsQX3Form.h"

namespace qx3::test {

class ScheduleTest : public ListEditorsTest {
protected:
    std::shared_ptr<clsQX3FeeEarnerGroup> AddGroup(const std::string& reference,
                                                   const std::string& hourlyRate = "60.00") {
        auto g = Claim().AddFeeEarnerGroup();
        g->SetReference(reference);
        g->SetName(reference + " group");
        g->SetHourlyRate(hourlyRate);
        return g;
    }
    std::shared_ptr<clsQX3FeeEarner> AddFeeEarner(const std::string& reference) {
        if (!group)
            group = AddGroup("G1");
        auto f = Claim().AddFeeEarner();
        f->SetReference(reference);
        f->SetGroupUniqueID(group->UniqueID());
        return f;
    }
    std::shared_ptr<clsQX3ScheduleOfTimeItem>
    AddItem(const std::string& date, const std::string& time = "01:00", bool advocacy = false) {
        auto item = Claim().AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(Claim().FeeEarner(1) ? Claim().FeeEarner(1)->UniqueID() : "");
        item->SetdDate(date);
        item->SetCode("DOT");
        item->SetTTime(time);
        item->SetAdvocacy(advocacy);
        return item;
    }

    std::shared_ptr<clsQX3FeeEarnerGroup> group;
};

} // namespace qx3::test
