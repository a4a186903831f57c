/*
 * Keeps the record of one obtained word: its plays, step, finished exercises, origin and time-line
 * marks. Enum values are saved by name, so renumbering an enum leaves old saves readable, but
 * renaming a value does not. On reading, an unknown name is reported through XmlRecord::Refused
 * and the rest of the record is still read.
 */
#include "learner/WordBought.h"

#include <algorithm>

#include "services/XmlRecord.h"

// A missing exercise list becomes an empty one, so the other methods can walk it without a check.
// The time-line marks start empty.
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

// True for an empty list, since nothing in it is left to do.
bool WordBought::AreAllDone(const std::vector<WordExercise>& exList) const {
    return std::all_of(exList.begin(), exList.end(), [&](WordExercise e) { return IsDone(e); });
}

// Copies field by field, so a new field has to be added here too. What is not copied keeps its
// default: the clone of a mail box word has the origin store.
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
    // Written even when nothing is done yet; the reader then simply finds no items.
    pugi::xml_node done = node.append_child("exDoneList");
    for (WordExercise e : exDoneList) done.append_child("exDone").text().set(WordExerciseName(e));
    XmlRecord::WriteBool(node, "isFinishedCoinAlreadyClaimed", isFinishedCoinAlreadyClaimed);
    XmlRecord::WriteDate(node, "dateBought", dateBought);
    // Everything but mailBox is written as "store", so a third origin would need its own case here
    // and in ReadXml.
    XmlRecord::WriteText(node, "wordComeFrom", std::string(wordComeFrom == WordComeFrom::mailBox ? "mailBox" : "store"));
    pugi::xml_node marks = node.append_child("wpaExList");
    for (const auto& m : wpaExList) m.WriteXml(marks.append_child("wpaEx"));
}

// Expects a new object, because finished exercises and marks are added to what is already there.
// Fields without an element keep their defaults.
bool WordBought::ReadXml(const pugi::xml_node& node) {
    using X = XmlRecord;
    constexpr const char* R = "WordBought";
    for (pugi::xml_node c : node.children()) {
        if (X::Is(c, "word")) {
            word = X::Text(c);
        } else if (X::Is(c, "nbPlayed")) {
            X::ReadInt(c, nbPlayed, R);
        } else if (X::Is(c, "stepBought")) {
            // An unknown step leaves the current value in place, S1 for a new object, and the
            // message says which value was kept.
            if (!WordStepsFromName(X::Text(c), stepBought)) X::Refused(R, c, std::string("kept ") + WordStepsName(stepBought));
        } else if (X::Is(c, "exDoneList")) {
            for (pugi::xml_node e : c.children("exDone")) {
                // Has no value until the name is recognised, so it may be used in the success
                // branch alone.
                WordExercise ex;
                // One unknown exercise is dropped without losing its neighbours: three items with
                // a bad second one give two entries.
                if (WordExerciseFromName(X::Text(e), ex)) exDoneList.push_back(ex);
                else X::Refused(R, e, "skipped");
            }
        } else if (X::Is(c, "isFinishedCoinAlreadyClaimed")) {
            X::ReadBool(c, isFinishedCoinAlreadyClaimed, R);
        } else if (X::Is(c, "dateBought")) {
            X::ReadDate(c, dateBought, R);
        } else if (X::Is(c, "wordComeFrom")) {
            std::string t = X::Text(c);
            // The comparison is exact, so a different spelling or case is refused and the earlier
            // origin stays.
            if (t == "mailBox") wordComeFrom = WordComeFrom::mailBox;
            else if (t == "store") wordComeFrom = WordComeFrom::store;
            else X::Refused(R, c, wordComeFrom == WordComeFrom::mailBox ? "kept mailBox" : "kept store");
        } else if (X::Is(c, "wpaExList")) {
            for (pugi::xml_node m : c.children("wpaEx")) {
                WordProgressArrowEx mark;
                mark.ReadXml(m);
                wpaExList.push_back(mark);
            }
        }
    }
    return true;
}
