// Test entry point: every test process gets a fresh writable directory and the built resource root.
#include <gtest/gtest.h>

#include "engine/core/file_utils.h"
#include "support/test_env.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test_support::TempDir writable;
  engine::FileUtils::instance().setResourceRoot(test_support::assetsDir());
  engine::FileUtils::instance().setWritablePath(writable.path());
  return RUN_ALL_TESTS();
}
