#include <gtest/gtest.h>

#include "engine/core/Dispatcher.h"

int main(int argc, char** argv) {
  engine::Dispatcher::Main().BindToCurrentThread();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
