/*
 * Checks which doors a chosen word opens, and which objects are shown depending on whether an
 * exercise is open. DoorsAccess holds its doors in a list whose index is the exercise number, and
 * opens one when the exercise is unlocked and the word can be played there. Each test puts one
 * word in the box, which leaves exercise 1 open and exercise 2 locked.
 */
#include "world/GardenFixture.h"

#include "platform/physics/BoxCollider.h"
#include "world/DisableOnExerciseLocked.h"
#include "world/DoorsAccess.h"
#include "world/ScriptDoor.h"

using namespace vl;

class GardenDoors : public GardenTest {
protected:
    GameObject* Door(DoorsAccess* access, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<BoxCollider>();
        go->AddComponent<ScriptDoor>();
        // Starts hidden, so that a door seen active later was activated by ActiveAllDoors.
        go->SetActive(false);
        access->doors.push_back(go);
        return go;
    }
    // A door that is shut remains visible; only its collider is off, so it takes no touch.
    static bool Open(GameObject* door) { return door->GetComponent<BoxCollider>()->enabled(); }
};

TEST_F(GardenDoors, TheFirstDoorAlwaysOpensAndADoorOpensForAPlayableUnlockedExercise) {
    Box(1);
    auto* access = GameObject::Create("Doors")->AddComponent<DoorsAccess>();
    std::vector<GameObject*> doors;
    for (int i = 0; i < 7; ++i) doors.push_back(Door(access, "Door" + std::to_string(i)));
    // Works on a copy, so the flags set below do not change the word in the database.
    auto word = std::make_shared<WordData>(*db->words[0]);
    word->validForEx1 = true;
    word->validForEx2 = true;
    access->ActiveAllDoors(word);
    EXPECT_EQ(words->wordSelected(), word);
    for (GameObject* d : doors) EXPECT_TRUE(d->activeSelf()) << d->name();
    EXPECT_TRUE(Open(doors[0]));
    EXPECT_TRUE(Open(doors[1])) << "exercise 1 is open and the word plays there";
    EXPECT_FALSE(Open(doors[2])) << "exercise 2 is still locked";
    EXPECT_FALSE(Open(doors[3])) << "the word does not play in exercise 3";
    EXPECT_FALSE(Open(doors[6])) << "doors beyond the fifth stay shut";
    access->CloseAllDoors();
    for (GameObject* d : doors) EXPECT_FALSE(Open(d)) << d->name();

    // Without a word even door 0 stays shut, although it opens for any word that is given.
    access->ActiveAllDoors(nullptr);
    EXPECT_FALSE(Open(doors[0])) << "no word, no door";
}

TEST_F(GardenDoors, AnObjectShownOnlyForAnOpenExercise) {
    Box(1);
    struct Row {
        int exercise;
        bool disableIfUnlock, shown;
    };
    // The flag turns the rule round: exercise 1 is open, so its badge is shown in the first row
    // and hidden in the third, while exercise 2 is locked and hides its badge.
    for (Row r : {Row{1, false, true}, Row{2, false, false}, Row{1, true, false}}) {
        GameObject* go = GameObject::Create("Badge");
        auto* c = go->AddComponent<DisableOnExerciseLocked>();
        c->exerciseID = r.exercise;
        c->disableIfUnlock = r.disableIfUnlock;
        engine->StepFrames(1);
        EXPECT_EQ(go->activeSelf(), r.shown) << r.exercise << r.disableIfUnlock;
    }
}
