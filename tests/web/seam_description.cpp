// Prints what the module tells the page of the records, keys and bits
// they share, for tests/web/seam_test.mjs to hold the page's script to.
#include <cstdio>

#include "web/seam.h"

int main() {
  std::fputs(elastica::web::SeamDescription().c_str(), stdout);
  return 0;
}
