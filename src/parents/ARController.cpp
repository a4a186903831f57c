/*
 * Chooses the tab's background and account panel once, at start, from the connection state and
 * from whether PrintPDF can send; a later change of either does not update them.
 */
#include "parents/ARController.h"

#include "learner/AccountManager.h"
#include "parents/PrintPDF.h"
#include "platform/core/GameObject.h"

using namespace vl;

VL_COMPONENT(ARController)

void ARController::Describe(Describer<ARController>& d) {
    d.field("backgroundAR", &ARController::backgroundAR);
    d.field("backgroundNoAR", &ARController::backgroundNoAR);
    d.field("exempleNoAR", &ARController::exempleNoAR);
    d.field("if_Connected", &ARController::if_Connected);
    d.field("if_Connected_Noword", &ARController::if_Connected_Noword);
    d.field("if_Disconnected", &ARController::if_Disconnected);
}

void ARController::Start() {
    if (backgroundAR) backgroundAR->SetActive(false);
    if (backgroundNoAR) backgroundNoAR->SetActive(true);
    if (exempleNoAR) exempleNoAR->SetActive(true);
    const bool connected = AccountManager::Shared().IsConnected();
    const bool offered = PrintPDF::CanSend();
    if (if_Connected) if_Connected->SetActive(offered);
    // Connected but not offered shows this panel alone. The three panels exclude each other as
    // long as CanSend() is true only for a connected account.
    if (if_Connected_Noword) if_Connected_Noword->SetActive(connected && !offered);
    if (if_Disconnected) if_Disconnected->SetActive(!connected);
}
