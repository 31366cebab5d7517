#include <cstdio>

int main() {
  std::puts("valcor");
  return 0;
}
