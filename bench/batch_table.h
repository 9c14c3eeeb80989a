#pragma once

#include <string>

#include "data/table_content.h"

namespace morvalin::bench {

// Table `index` of a batch: the same shape, scaled and shifted, so that every picture differs.
inline TableContent batchTable(int index) {
  TableContent table;
  for (int d = 0; d < 12; ++d)
    for (int a = 0; a < 10; ++a)
      table.texts[d][a] = std::to_string(10 + (d * 7 + a * 3 + index) % 11) + "," +
                          std::to_string((d + a + index) % 10);
  return table;
}

}  // namespace morvalin::bench
