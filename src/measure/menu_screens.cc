/*
 * Builds the interrupt menu and the quit question as screen lines, each opening with an empty line
 * and indented by the shared formatting helpers. The prompts are separate single strings, so the
 * caller shows the lines first and then asks with the prompt.
 */
#include "measure/menu_screens.h"

#include "common/formats.h"

namespace rwm {

ScreenLines menuScreen(bool firstSeries, bool datingCheck) {
  ScreenLines lines{""};
  ScreenLines menu = indented({"<~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~>",
                               "|+++++++++++++++ Interupt Menu ++++++++++++++++|",
                               "|----------------------------------------------|",
                               "|++  (w)  =     Write     (i) = Insert value ++|",
                               "|++  (so) =   Start Over  (r) =   Remeasure  ++|",
                               "|++  (ss) =  Shift Series (c) =   Continue   ++|",
                               "|++  (v)  =   View data   (q) =     Quit     ++|",
                               "|++  (d)  =     Delete    (h) =     Help     ++|",
                               "|++  (rs) =  Reset Stage                     ++|",
                               "|++++++++++++++++++++++++++++++++++++++++++++++|",
                               "<^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^>",
                               " "});
  // end() - 3 is the box's bottom row of plus signs, so the (x) line becomes the last row inside
  // the box, above that row, the closing border and the trailing blank line.
  if (datingCheck) menu.insert(menu.end() - 3, indentText("|++  (x)  =  Crossdate against the master    ++|"));
  append(lines, menu);
  // The hint box comes after the menu and its blank line, so it sits below the box rather than
  // inside it.
  if (firstSeries) {
    ScreenLines hint = indented({" |+++++++++++++++++++++++++++++++++++++++++++|",
                                 " | To find out more about any of the editing |",
                                 " | features of this program type (h) for help|",
                                 " |+++++++++++++++++++++++++++++++++++++++++++|",
                                 " "});
    append(lines, hint);
  }
  return lines;
}

std::string commandPrompt() { return indentText("Enter command  ==> "); }

// The question's last line is the question itself; the answer is then read with quitPrompt.
ScreenLines quitQuestion() {
  ScreenLines lines{""};
  ScreenLines question = indented({" _____________________________________________",
                                   " *********************************************",
                                   "Do you want to save the current measurements ? "});
  append(lines, question);
  return lines;
}

std::string quitPrompt() { return indentText("(t)rue (f)alse ==> "); }

}  // namespace rwm
