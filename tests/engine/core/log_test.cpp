// The log's level filter and capture.
#include "engine/core/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesOfEveryLevelInOrder) {
  engine::LogCapture capture;
  // At this level neither line below would pass the filter, yet the capture gets both.
  engine::setLogLevel(engine::LogLevel::Error);
  ZS_LOG_DEBUG("first %d", 1);
  ZS_LOG("second %s\n", "x");
  engine::setLogLevel(engine::LogLevel::Info);
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0], "first 1");
  // The trailing newline of the message is not part of the captured line.
  EXPECT_EQ(capture.lines()[1], "second x");
  EXPECT_EQ(capture.count("second"), 1);
}

TEST(Log, CaptureStopsWhenItDies) {
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    ZS_LOG("both");
    EXPECT_TRUE(inner.contains("both"));
  }
  ZS_LOG("outer only");
  // The outer capture also got "both": an inner capture does not take lines away from it.
  EXPECT_EQ(outer.lines().size(), 2u);
}
