// The edit core's test program: no Qt application, no widgets; FolderItem's system calls go
// through the tests' table, so that a test can make one fail.
#include <gtest/gtest.h>

#include "support/FileCallHooks.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::InstallFileCallHooks();
  return RUN_ALL_TESTS();
}
