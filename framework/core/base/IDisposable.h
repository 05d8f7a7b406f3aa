#pragma once

namespace Tessil {

// Something that releases what it holds when told to.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Tessil
