// The kept play-through of exercise 2: the real program, headless, on a copy
// of the fixture profile, plays tests/play/exercise2.txt (the letter board,
// a balloon on a foreign word, a word the shredder spits back, the glass on
// a wrong word, among the right moves) and leaves by the time line's back
// arrow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "exercises/PlayThroughTools.h"

namespace fs = std::filesystem;
using playthrough::Count;
using playthrough::Text;

TEST(Exercise2PlayThrough, TheLetterIsRecordedAndTheBackArrowLeadsToTheGarden) {
    fs::path dir = playthrough::Prepare("exercise2", "saves/exercise2.xml");
    std::string out;
    ASSERT_EQ(playthrough::Run(dir, "SceneExercise2", "exercise2.txt", 90, out), 0) << out;

    EXPECT_EQ(out.find("error: "), std::string::npos) << out;
    EXPECT_EQ(Count(out, "Analytics :: load_level"), 4u) << out;
    EXPECT_EQ(Count(out, "Analytics :: SceneExercise2 Playing with letter : l From "), 1u) << out;
    EXPECT_EQ(Count(out, "Wrong Answer"), 1u) << "the shredder spat one word back" << out;
    EXPECT_EQ(Count(out, "ScriptTA_requestManager => EVENT END Param : "), 1u) << out;
    size_t end = out.find("ScriptTA_requestManager => EVENT END Param : ");
    size_t menu = out.rfind("loaded scene SceneMenu");
    ASSERT_NE(menu, std::string::npos) << out;
    EXPECT_LT(end, menu);

    nlohmann::json event = playthrough::KeptEvent(dir);
    ASSERT_FALSE(event.is_null());
    EXPECT_EQ(event["event"]["type"], "endLevel");
    const auto& data = event["event"]["data"];
    EXPECT_EQ(data["exercice"], "2");
    EXPECT_EQ(data["level"], 3);
    EXPECT_EQ(data["success"], true);
    EXPECT_EQ(data["label"], "l");
    EXPECT_EQ(data["tryCount"], 3) << "the word spat back and the glass on a wrong word";

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((dir / "data/DataFile.xml").c_str()));
    const char* state = "/UserAccount/currentKid/state";
    EXPECT_EQ(Text(save, (std::string(state) + "/CompletedExercises/CompletedExercise[Exercise='2']/Completed").c_str()), "1");
    EXPECT_EQ(Text(save, (std::string(state) + "/CompletedExercises/CompletedExercise[Exercise='1']/Completed").c_str()), "1");
    auto letterPlayed = save.select_nodes((std::string(state) + "/Exercise2State/LettersPlayed/item").c_str());
    ASSERT_EQ(letterPlayed.size(), 1u);
    EXPECT_STREQ(letterPlayed.first().node().text().as_string(), "L");
    auto letters = save.select_nodes((std::string(state) + "/lettersPlayedSoundsAndLetters").c_str());
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_STREQ(letters.first().node().text().as_string(), "L");
    EXPECT_TRUE(fs::exists(dir / "shots/frame_00170.png"));
    fs::remove_all(dir);
}
