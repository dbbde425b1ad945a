/*
 * Holds the fixed list of 32 activity codes, built again on each call, and a check that reports a
 * code missing from it.
 */
#include "mdScheduleOfTimeCodesCollection.h"

#include "MessageBox.h"

namespace qx3 {

QStringList ScheduleOfTimeCodesCollection() {
    return {
        QStringLiteral("ACL"), QStringLiteral("ACO"), QStringLiteral("ACT"), QStringLiteral("AEX"),
        QStringLiteral("AOS"), QStringLiteral("AOT"), QStringLiteral("ASI"), QStringLiteral("ASO"),
        QStringLiteral("AWI"), QStringLiteral("DAF"), QStringLiteral("DAG"), QStringLiteral("DAN"),
        QStringLiteral("DAP"), QStringLiteral("DBL"), QStringLiteral("DCN"), QStringLiteral("DFL"),
        QStringLiteral("DIC"), QStringLiteral("DNO"), QStringLiteral("DOT"), QStringLiteral("DPL"),
        QStringLiteral("DST"), QStringLiteral("HDI"), QStringLiteral("HFN"), QStringLiteral("HIN"),
        QStringLiteral("HOT"), QStringLiteral("OOT"), QStringLiteral("RES"), QStringLiteral("REX"),
        QStringLiteral("RMD"), QStringLiteral("ROP"), QStringLiteral("ROT"), QStringLiteral("RWE"),
    };
}

bool ScheduleOfTimeCodeIsValid(const QString& code) {
    // The match is exact and case-sensitive, so "acl" fails; CheckCode upper-cases the text before
    // calling this.
    if (ScheduleOfTimeCodesCollection().contains(code, Qt::CaseSensitive))
        return true;
    // This check is not a plain query: a failing code also shows the user a notice before false is
    // returned.
    CustomMessage(QStringLiteral("The code entered is invalid"), QStringLiteral("Invalid Code"),
                  mbOK, miNotice);
    return false;
}

} // namespace qx3
