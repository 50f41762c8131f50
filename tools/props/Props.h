// Every prop model of the house and every hand pose, by the name of its file.
#pragma once

#include <vector>

#include "Model.h"

namespace PropGen {

std::vector<Model> Props();
std::vector<Model> Hands();

}  // namespace PropGen
