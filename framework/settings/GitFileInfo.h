#pragma once
// One file in the maker's package repository.

#include <string>

namespace Tavrel::PackageManager {

struct GitFileInfo {
    std::string name;
    std::string sha;
};

}  // namespace Tavrel::PackageManager
