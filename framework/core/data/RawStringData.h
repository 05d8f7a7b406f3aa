#pragma once
// One raw text entry of a data collection, such as the source of a script.
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/base/String.h"

namespace Tessil {

class RawStringData {
public:
    RawStringData() = default;
    RawStringData(String name, String data) : Name(std::move(name)), Data(std::move(data)) {}

    String Name;
    String Data;
};

// The raw entries of a collection, in the order they were read.
using RawStringDataList = std::vector<std::shared_ptr<RawStringData>>;

}  // namespace Tessil
