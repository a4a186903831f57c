/*
 * Registers a plain data component: it has no behaviour, only the fields a scene fills in for one
 * game, and the percentage among them.
 */
#include "parents/DashboardGameProgressionItem.h"

using namespace vl;

VL_COMPONENT(DashboardGameProgressionItem)

void DashboardGameProgressionItem::Describe(Describer<DashboardGameProgressionItem>& d) {
    d.field("textCode", &DashboardGameProgressionItem::textCode);
    d.field("color", &DashboardGameProgressionItem::color);
    d.field("progression", &DashboardGameProgressionItem::progression);
    d.field("hasGameDetails", &DashboardGameProgressionItem::hasGameDetails);
    d.field("sprite", &DashboardGameProgressionItem::sprite);
}
