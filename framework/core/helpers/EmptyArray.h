#pragma once
#include <vector>

namespace Tessil::Helpers {

// One shared, never-modified empty array per element type.
template <class T>
struct EmptyArray {
    static const std::vector<T>& Empty() {
        static const std::vector<T> empty;
        return empty;
    }
};

}  // namespace Tessil::Helpers
