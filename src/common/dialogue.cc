/*
 * Dialogue writes lines and prompts to a Terminal and reads its replies. The end of input becomes
 * an InputEnded exception, so callers need not test each read. The ask methods show a prompt and
 * read until their parser gives a value.
 */
#include "common/dialogue.h"

#include "common/formats.h"
#include "common/replies.h"

namespace rwm {

void Dialogue::line(std::string_view text) {
  terminal_.write(text);
  terminal_.write("\n");
}

// The reply to the thirteen-space-indented PMS prompt is read and dropped; only the return counts.
void Dialogue::pause(bool emptyLineBefore) {
  if (emptyLineBefore) emptyLine();
  text(spaces(13));
  text(PMS);
  reply();
}

std::string Dialogue::reply() {
  std::string line;
  // readLine returning false means input has ended, and the exception unwinds the whole dialogue.
  if (!terminal_.readLine(&line)) throw InputEnded();
  return line;
}

std::string Dialogue::ask(std::string_view prompt) {
  text(prompt);
  return reply();
}

namespace {

// The prompt is shown again only for an unreadable reply; a reply of any other kind that is not a
// value is read over without the prompt.
template <typename T, typename Parse>
T askUntilRead(Dialogue& dialogue, std::string_view prompt, Parse parse) {
  dialogue.text(prompt);
  for (;;) {
    auto parsed = parse(dialogue.reply());
    if (parsed.kind == ReplyKind::Value) return parsed.value;
    if (parsed.kind == ReplyKind::Unreadable) dialogue.text(prompt);
  }
}

}  // namespace

bool Dialogue::askTrueFalse(std::string_view prompt) {
  return askUntilRead<bool>(*this, prompt, parseTrueFalse);
}

long Dialogue::askColumnInt(std::string_view prompt, size_t columns) {
  return askUntilRead<long>(*this, prompt,
                            [columns](std::string_view r) { return parseColumnInt(r, columns); });
}

long Dialogue::askFreeInt(std::string_view prompt) {
  return askUntilRead<long>(*this, prompt, parseFreeInt);
}

double Dialogue::askFreeReal(std::string_view prompt) {
  return askUntilRead<double>(*this, prompt, parseFreeReal);
}

}  // namespace rwm
