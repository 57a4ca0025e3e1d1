#include "display/display_model.h"

#include <gtest/gtest.h>

#include <string>

namespace rwm {
namespace {

TEST(DisplayModel, EachTypeAndItsCodeNameOneModel) {
  struct Case {
    int type;
    char code;
  };
  const Case cases[] = {
      {metronicsQc1000, 'm'}, {acuRite3, 'a'}, {boeckelerMicrocode2, 'b'}, {velmexVro1, 'v'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const DisplayModel* model = displayModel(c.type);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(c.type, model->type);
    EXPECT_EQ(c.code, model->code);
    EXPECT_EQ(model, displayModelForCode(c.code));
    // The confirmation names the model by the number the operator typed.
    const std::string confirmation = model->confirmationLine;
    EXPECT_EQ(0u, confirmation.find("DISPLAY type: [" + std::to_string(c.type) + "] "));
  }
  for (int type : {0, -1, 5, 9}) EXPECT_EQ(nullptr, displayModel(type)) << type;
  for (char code : {'\0', 'x', 'M', 'c'}) EXPECT_EQ(nullptr, displayModelForCode(code)) << code;
}

// What the configuration summary tells the operator must be what the line
// is set to.
TEST(DisplayModel, SummaryLinesTellTheLineSettings) {
  for (int type = 1; type <= displayModelCount; ++type) {
    SCOPED_TRACE(type);
    const DisplayModel& model = *displayModel(type);
    const std::string first = model.firstSettingsLine;
    const std::string second = model.secondSettingsLine;
    EXPECT_NE(std::string::npos, first.find("baud= 9600;"));
    EXPECT_NE(std::string::npos, first.find("databits= " + std::to_string(model.dataBits) + ";"));
    EXPECT_NE(std::string::npos, first.find("stopbits= " + std::to_string(model.stopBits) + ";"));
    EXPECT_NE(std::string::npos, second.find("flowcontrol= no;"));
    EXPECT_NE(std::string::npos, second.find(model.parity == Parity::even ? "parity= even" : "parity= none"));
    // A marked reply's number stands after the "X" and a separator.
    if (model.markedReply) {
      EXPECT_GE(model.replyColumn, 3u);
    }
    EXPECT_LE(model.replyColumn - 1 + model.replyWidth, 15u) << "within the text of one reading";
  }
}

}  // namespace
}  // namespace rwm
