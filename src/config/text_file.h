#pragma once
// Small text files of the working directory, read or written whole; failures
// come back as one-line messages naming the file and the system's reason.
#include <string>
#include <string_view>

namespace rwm {

enum class ReadStatus { Read, Missing, Failed };

// Missing: no file of that name (*error untouched). Failed: "cannot read
// NAME: reason".
ReadStatus readTextFile(const std::string& name, std::string* text, std::string* error);

// Creates or truncates the file and writes the text. False with "cannot
// create NAME: reason" or "cannot write NAME: reason".
bool writeTextFile(const std::string& name, std::string_view text, std::string* error);

}  // namespace rwm
