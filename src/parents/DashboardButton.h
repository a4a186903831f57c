#pragma once
// The garden's parents' button: the arithmetic gate first; past it, a
// signed-in account opens the parents' area and a signed-out one the
// sign-in panel. Nothing opens on a wrong answer.
#include "platform/core/Component.h"

class MenuEquation;

class DashboardButton : public vl::Component {
public:
    static void Describe(vl::Describer<DashboardButton>& d);
    vl::Ref<MenuEquation> menuEq;
    vl::Ref<vl::GameObject> uiLogin;
    vl::Ref<vl::GameObject> uiThanks;

    void OnClick() { ShowScreen(); }
    void OnMouseUpAsButton() { ShowScreen(); }
    void ShowScreen();
    void PreschoolButton();
    void OnClickLogOut();
};
