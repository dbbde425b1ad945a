#include "Navigation.h"

#include "SectionTabs.h"

namespace qx3 {
namespace {

const QString kClaim1 = QStringLiteral("Claim1");
const QString kClaim1A = QStringLiteral("Claim1A");

// The chain runs through the section groups' sub-section tabs of the form type, group after
// group, exactly as the main window shows them.
QStringList TabOrder(const QString& formType) {
    QStringList order;
    const int groups = static_cast<int>(SectionGroups().size());
    for (int group = 2; group <= groups; ++group)
        order += SubSectionKeys(group, formType.toStdString());
    return order;
}

const QStringList& Claim1Order() {
    static const QStringList order = TabOrder(kClaim1);
    return order;
}

const QStringList& Claim1AOrder() {
    static const QStringList order = TabOrder(kClaim1A);
    return order;
}

// The neighbour of the key in one order; empty when the key is not in it or has none that way.
QString Neighbour(const QStringList& order, const QString& key, NavigationDirection direction) {
    const qsizetype at = order.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype to = direction == NavigationDirection::Next ? at + 1 : at - 1;
    return to >= 0 && to < order.size() ? order.at(to) : QString();
}

struct Link {
    QString claim1;  // the target on the "Claim1" order
    QString claim1A; // the target on the "Claim1A" order
    bool inClaim1 = false;
    bool inClaim1A = false;
};

Link LinkOf(const QString& key, NavigationDirection direction) {
    return {Neighbour(Claim1Order(), key, direction), Neighbour(Claim1AOrder(), key, direction),
            Claim1Order().contains(key), Claim1AOrder().contains(key)};
}

} // namespace

QStringList SectionOrder(const QString& formType) {
    if (formType == kClaim1)
        return Claim1Order();
    if (formType == kClaim1A)
        return Claim1AOrder();
    return {};
}

bool HasNavigationLink(const QString& key, NavigationDirection direction) {
    const Link link = LinkOf(key, direction);
    return !link.claim1.isEmpty() || !link.claim1A.isEmpty();
}

bool NavigationDependsOnFormType(const QString& key, NavigationDirection direction) {
    const Link link = LinkOf(key, direction);
    return link.inClaim1 && link.inClaim1A && link.claim1 != link.claim1A;
}

QString NavigationTarget(const QString& key, NavigationDirection direction,
                         const QString& formType) {
    const Link link = LinkOf(key, direction);
    // A window of one form type only follows that form's order, whatever the claim says.
    if (!link.inClaim1A)
        return link.claim1;
    if (!link.inClaim1)
        return link.claim1A;
    if (link.claim1 == link.claim1A)
        return link.claim1;
    if (formType == kClaim1)
        return link.claim1;
    if (formType == kClaim1A)
        return link.claim1A;
    return {};
}

} // namespace qx3
