#include "learner/WordBought.h"

#include <algorithm>

#include "services/XmlRecord.h"

WordBought::WordBought(std::string w, int played, WordSteps step, DateTime date, bool claimed,
                       std::optional<std::vector<WordExercise>> done, WordComeFrom from)
    : word(std::move(w)),
      nbPlayed(played),
      stepBought(step),
      exDoneList(done ? std::move(*done) : std::vector<WordExercise>{}),
      isFinishedCoinAlreadyClaimed(claimed),
      dateBought(date),
      wordComeFrom(from) {}

bool WordBought::IsDone(WordExercise ex) const {
    return std::find(exDoneList.begin(), exDoneList.end(), ex) != exDoneList.end();
}

bool WordBought::AreAllDone(const std::vector<WordExercise>& exList) const {
    return std::all_of(exList.begin(), exList.end(), [&](WordExercise e) { return IsDone(e); });
}

WordBought WordBought::Clone() const {
    WordBought c;
    c.word = word;
    c.nbPlayed = nbPlayed;
    c.stepBought = stepBought;
    c.dateBought = dateBought;
    c.isFinishedCoinAlreadyClaimed = isFinishedCoinAlreadyClaimed;
    c.exDoneList = exDoneList;
    return c;
}

void WordBought::WriteXml(pugi::xml_node node) const {
    XmlRecord::WriteText(node, "word", word);
    XmlRecord::WriteInt(node, "nbPlayed", nbPlayed);
    XmlRecord::WriteText(node, "stepBought", std::string(WordStepsName(stepBought)));
    pugi::xml_node done = node.append_child("exDoneList");
    for (WordExercise e : exDoneList) done.append_child("exDone").text().set(WordExerciseName(e));
    XmlRecord::WriteBool(node, "isFinishedCoinAlreadyClaimed", isFinishedCoinAlreadyClaimed);
    XmlRecord::WriteDate(node, "dateBought", dateBought);
    XmlRecord::WriteText(node, "wordComeFrom", std::string(wordComeFrom == WordComeFrom::mailBox ? "mailBox" : "store"));
    pugi::xml_node marks = node.append_child("wpaExList");
    for (const auto& m : wpaExList) m.WriteXml(marks.append_child("wpaEx"));
}

bool WordBought::ReadXml(const pugi::xml_node& node) {
    for (pugi::xml_node c : node.children()) {
        if (XmlRecord::Is(c, "word")) {
            word = XmlRecord::Text(c);
        } else if (XmlRecord::Is(c, "nbPlayed")) {
            if (!XmlRecord::ReadInt(c, nbPlayed)) return false;
        } else if (XmlRecord::Is(c, "stepBought")) {
            if (!WordStepsFromName(XmlRecord::Text(c), stepBought)) return false;
        } else if (XmlRecord::Is(c, "exDoneList")) {
            for (pugi::xml_node e : c.children("exDone")) {
                WordExercise ex;
                if (!WordExerciseFromName(XmlRecord::Text(e), ex)) return false;
                exDoneList.push_back(ex);
            }
        } else if (XmlRecord::Is(c, "isFinishedCoinAlreadyClaimed")) {
            if (!XmlRecord::ReadBool(c, isFinishedCoinAlreadyClaimed)) return false;
        } else if (XmlRecord::Is(c, "dateBought")) {
            if (!XmlRecord::ReadDate(c, dateBought)) return false;
        } else if (XmlRecord::Is(c, "wordComeFrom")) {
            std::string t = XmlRecord::Text(c);
            if (t == "mailBox") wordComeFrom = WordComeFrom::mailBox;
            else if (t == "store") wordComeFrom = WordComeFrom::store;
            else return false;
        } else if (XmlRecord::Is(c, "wpaExList")) {
            for (pugi::xml_node m : c.children("wpaEx")) {
                WordProgressArrowEx mark;
                if (!mark.ReadXml(m)) return false;
                wpaExList.push_back(mark);
            }
        }
    }
    return true;
}
