/*
 * Stores one exercise's completion count as two child elements and reads them back in whatever
 * order they appear.
 */
#include "learner/CompletedExercise.h"

#include "services/XmlRecord.h"

void CompletedExercise::WriteXml(pugi::xml_node node) const {
    XmlRecord::WriteText(node, "Exercise", exercise);
    XmlRecord::WriteInt(node, "Completed", completed);
}

bool CompletedExercise::ReadXml(const pugi::xml_node& node) {
    // Unknown elements are skipped; a missing one leaves its field as it was.
    for (pugi::xml_node c : node.children()) {
        if (XmlRecord::Is(c, "Exercise")) exercise = XmlRecord::Text(c);
        else if (XmlRecord::Is(c, "Completed")) XmlRecord::ReadInt(c, completed, "CompletedExercise");
    }
    return true;
}
