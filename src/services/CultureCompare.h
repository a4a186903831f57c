#pragma once
// Culture-aware text order of the current locale (ICU collation), for the
// sorts that show words and names to people.
#include <string>

class CultureCompare {
public:
    // <0, 0 or >0 like strcmp; UTF-8 texts.
    static int Compare(const std::string& a, const std::string& b);
    static bool Less(const std::string& a, const std::string& b) { return Compare(a, b) < 0; }
};
