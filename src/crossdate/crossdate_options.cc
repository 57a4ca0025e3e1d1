/*
 * Reads the words after --crossdate into CrossdateOptions, stopping at the first word it refuses.
 * A word not starting with '-', the word "-" alone, an empty word and every word after "--" name
 * FILE, and only one may. An option is matched against crossdateOptions and takes its value either
 * after '=' or as the next word; numbers are checked for form and range by wholeNumber and
 * decimalNumber. After the loop FILE must be given and --html and --indices must differ.
 */
#include "crossdate/crossdate_options.h"

#include <cerrno>
#include <cstdlib>

namespace rwm {
namespace {

constexpr int maxLags = 100;
constexpr int minSegment = 20;
constexpr int maxSegment = 1000;
constexpr double minThreshold = 1;
constexpr double maxThreshold = 20;

// Digits only, so signs, blanks and "+5" are refused; errno catches a value too big for long, and
// the range check refuses e.g. "101" for --lags.
bool wholeNumber(const std::string& text, long low, long high, int* value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  long number = std::strtol(text.c_str(), nullptr, 10);
  if (errno != 0 || number < low || number > high) return false;
  *value = static_cast<int>(number);
  return true;
}

// Digits with at most one decimal point among them: "3.5", "4", "4.".
bool decimalNumber(const std::string& text, double low, double high, double* value) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
      text.find('.') != text.rfind('.') || text.find_first_of("0123456789") == std::string::npos)
    return false;
  const double number = std::strtod(text.c_str(), nullptr);
  if (number < low || number > high) return false;
  *value = number;
  return true;
}

}  // namespace

ParsedArgs parseCrossdateArgs(const std::vector<std::string>& args, CrossdateOptions* options,
                              std::string* problem) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // An empty word or "-" is taken as FILE.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      // A second FILE is refused, naming both.
      if (!options->file.empty()) {
        *problem = "one file at a time: \"" + options->file + "\" and \"" + arg + "\"";
        return ParsedArgs::Refused;
      }
      options->file = arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help wins over any word after it, but words before it have already been checked.
    if (arg == "--help" || arg == "-h") return ParsedArgs::Help;
    // --name VALUE or --name=VALUE, or a switch alone
    std::string name = arg, value;
    bool hasValue = false;
    if (size_t equals = arg.find('='); equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    const CommandOption* option = nullptr;
    for (const CommandOption& known : crossdateOptions)
      if (known.word == name && (!known.value.empty() || !hasValue)) option = &known;
    if (option == nullptr) {
      *problem = "unknown option \"" + arg + "\"";
      return ParsedArgs::Refused;
    }
    if (option->value.empty()) {  // --csv, the one switch
      options->csv = true;
      continue;
    }
    if (!hasValue) {
      if (i + 1 == args.size()) {
        *problem = name + " needs a value";
        return ParsedArgs::Refused;
      }
      // The next word is taken as the value even when it starts with '-': "--lags --csv" fails as
      // a number.
      value = args[++i];
    }
    if (name == "--master" || name == "--html" || name == "--indices") {
      if (value.empty()) {
        *problem = name + " needs a file name";
        return ParsedArgs::Refused;
      }
      (name == "--master" ? options->master : name == "--html" ? options->html : options->indices) = value;
    } else if (name == "--min-t") {
      if (!decimalNumber(value, minThreshold, maxThreshold, &options->lags.minimumT)) {
        *problem = "--min-t takes a tBP from 1 to 20, not \"" + value + "\"";
        return ParsedArgs::Refused;
      }
    } else if (name == "--lags") {
      if (!wholeNumber(value, 0, maxLags, &options->lags.lags)) {
        *problem = "--lags takes a number of years from 0 to " + std::to_string(maxLags) + ", not \"" + value + "\"";
        return ParsedArgs::Refused;
      }
    } else {
      // Only --segment is left here; an odd length such as 51 is refused with the range.
      int length = 0;
      if (!wholeNumber(value, minSegment, maxSegment, &length) || length % 2 != 0) {
        *problem = "--segment takes an even number of years from " + std::to_string(minSegment) + " to " +
                   std::to_string(maxSegment) + ", not \"" + value + "\"";
        return ParsedArgs::Refused;
      }
      options->lags.segmentLength = length;
    }
  }
  if (options->file.empty()) {
    *problem = "no file named";
    return ParsedArgs::Refused;
  }
  // Two empty names do not count as one file.
  if (!options->html.empty() && options->html == options->indices) {
    *problem = oneFileTwiceProblem(options->indices);
    return ParsedArgs::OneFileTwice;
  }
  return ParsedArgs::Run;
}

std::string oneFileTwiceProblem(const std::string& name) {
  return "--html and --indices name the same file \"" + name + "\"";
}

}  // namespace rwm
