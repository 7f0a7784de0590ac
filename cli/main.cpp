#include <cstdio>

int main() {
  std::fputs("usage: qledger <command> ...\n", stderr);
  return 2;
}
