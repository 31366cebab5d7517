#include <gtest/gtest.h>

#include "composition/Composition.h"
#include "engine/core/Dispatcher.h"

int main(int argc, char** argv) {
  valcor::Compose();
  engine::Dispatcher::Main().BindToCurrentThread();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
