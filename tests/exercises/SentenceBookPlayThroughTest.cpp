// The kept play-through of the sentence book: the real program, headless, on
// a copy of the fixture profile, plays tests/play/sentencebook.txt (three
// pages, one wrong picture among the right ones) and closes on the garden.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

namespace fs = std::filesystem;

TEST(SentenceBookPlayThrough, ThreePagesAreSavedOnceEachAndTheBookClosesOnTheGarden) {
    fs::path dir = fs::temp_directory_path() / ("velloram-sentencebook-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::path fixtures = VELLORAM_TEST_FIXTURES;
    fs::copy_file(fixtures / "saves/exercise1.xml", dir / "data/DataFile.xml");
    fs::path script = fixtures.parent_path() / "play/sentencebook.txt";
    std::string out = (dir / "out.txt").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --scene SceneSentenceBook --seed 1 --input " +
                      script.string() + " --data-dir " + (dir / "data").string() +
                      " --seconds 46 --screenshot-every 1 " + (dir / "shots").string() + " > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string log((std::istreambuf_iterator<char>(in)), {});

    size_t menu = log.find("loaded scene SceneMenu");
    ASSERT_NE(menu, std::string::npos) << log;
    std::string book = log.substr(0, menu);
    for (const char* page : {"le chat dort.", "voici un gros gâteau.", "le chien a un os."})
        EXPECT_NE(book.find(std::string("SceneSentenceBook Playing with sentence : ") + page + " From Main Menu"),
                  std::string::npos) << page << "\n" << log;
    // Every picture, sound and template of the book is found.
    EXPECT_EQ(book.find("warning"), std::string::npos) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_EQ(book.find("Sound is null"), std::string::npos) << log;

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((dir / "data/DataFile.xml").c_str()));
    std::vector<std::string> played;
    for (auto n : save.select_nodes("/UserAccount/currentKid/state/SentencesPlayedG7/string"))
        played.push_back(n.node().text().as_string());
    EXPECT_EQ(played, (std::vector<std::string>{"Le chat dort.", "Voici un gros gâteau.", "Le chien a un os."}));
    EXPECT_TRUE(fs::exists(dir / "shots/frame_00040.png"));
    fs::remove_all(dir);
}
