#pragma once
// Small maps for the map tests: worlds on given cells, numbered from 1.
#include <cstdint>
#include <memory>
#include <vector>

#include "map/orbdataplan.h"

namespace orbtest {

struct Case {
  int x, y;
  bool operator==(const Case&) const = default;
};

// A 20 by 20 map (unless told) holding one world on each given cell ({0, 0}: not placed).
inline std::unique_ptr<orb::TOrbDataPlan> Plan(const std::vector<Case>& mondes, int longX = 20, int longY = 20) {
  auto d = std::make_unique<orb::TOrbDataPlan>();
  d->FMap.LongX = static_cast<int16_t>(longX);
  d->FMap.LongY = static_cast<int16_t>(longY);
  d->Par.NbMonde = static_cast<uint16_t>(mondes.size());
  for (size_t i = 0; i < mondes.size(); ++i) {
    d->M(static_cast<int>(i + 1)).X = static_cast<uint8_t>(mondes[i].x);
    d->M(static_cast<int>(i + 1)).Y = static_cast<uint8_t>(mondes[i].y);
  }
  return d;
}

}  // namespace orbtest
