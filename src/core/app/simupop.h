#pragma once
// The population simulator: how a world's population and converts would grow
// over ten turns left alone, at fixed rates of its own (not the turn's rule).
#include <cstdint>
#include <string>
#include <vector>

namespace orb {

// The lines of the simulator's memo from turn Tour on: eleven lines, none
// when Pop or MaxPop is below 1.
std::vector<std::string> SimulePopulation(int32_t Pop, int32_t Conv, int32_t MaxPop, int32_t Tour);

}  // namespace orb
