// The form files' texts by file name (made by the build from the ".vfm" files).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

const std::vector<std::pair<std::string_view, std::string_view>>& QBFormTexts();
