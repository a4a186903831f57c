#pragma once
// How many times a line or phrase occurs in a program's output.
#include <cstddef>
#include <string>

inline size_t CountIn(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}
