/*
 * Loads the cut scene beside the running one and passes the word's halves to the first saw found
 * there.
 */
#include "exercises/ex5/jeu5_goto_cutPart.h"

#include "exercises/ex5/CutWordReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

VL_COMPONENT(jeu5_goto_cutPart)

void jeu5_goto_cutPart::Describe(vl::Describer<jeu5_goto_cutPart>&) {}

void jeu5_goto_cutPart::GotoCutPart(const std::string& left, const std::string& right) {
    StartRoutine(LoadCutScene(left, right));
}

// The halves are taken by value because the routine outlives the call that started it.
vl::Routine jeu5_goto_cutPart::LoadCutScene(std::string left, std::string right) {
    auto loading = vl::SceneLoader::LoadSceneAsync(cutSceneName, true);
    while (loading && !loading->isDone) co_await vl::NextFrame();
    for (vl::GameObject* go : vl::GameObject::AllObjects(true)) {
        // The saw is found by type name and used through CutWordReceiver, so its own class is not
        // needed here.
        if (auto* saw = dynamic_cast<CutWordReceiver*>(go->GetComponent(sawType))) {
            saw->SetWordCuttedParts(left, right);
            co_return;
        }
    }
    vl::Log::Error("error , no Castor_DragAndCutWords class");
}
