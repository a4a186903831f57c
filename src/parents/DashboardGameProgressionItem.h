#pragma once
// One game's detail view on the parents' dashboard: its title key (the tip's
// key is the same followed by "tip"), its colour and icon, whether it holds
// letter cells, and the child's percentage written by the dashboard.
#include <string>

#include "platform/core/Component.h"

class DashboardGameProgressionItem : public vl::Component {
public:
    static void Describe(vl::Describer<DashboardGameProgressionItem>& d);
    std::string textCode;
    vl::Color color = vl::Color::white();
    // Run-time state: the child's percentage in this game.
    int progression = 0;
    bool hasGameDetails = false;
    // The game's icon, an emoji glyph.
    std::string sprite;
};
