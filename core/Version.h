#pragma once

namespace cw {

// The version of this build, taken from the project's CMake version ("0.1").
const char* GameVersion();

}  // namespace cw
