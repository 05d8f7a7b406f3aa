#include "framework/core/helpers/DisposeCollector.h"

#include <exception>

#include "framework/core/environment/Logs.h"

namespace Tessil {

void DisposeCollector::Release(const Entry& entry) noexcept {
    try {
        if (entry.object) {
            // A framework object is released once, through its Destroy (which
            // disposes it when it is also disposable).
            Object::DestroyObject(entry.object);
        } else if (entry.disposable) {
            entry.disposable->Dispose();
        }
    } catch (const std::exception& e) {
        try {
            Logs::LogError(e);
        } catch (...) {
        }
    } catch (...) {
        try {
            Logs::LogError("Dispose failed with an unknown error.");
        } catch (...) {
        }
    }
}

void DisposeCollector::Dispose() {
    // Take the entries out before releasing them: a release that adds to or
    // removes from this collector then works on the fresh list, and no entry
    // is released twice.
    std::vector<Entry> taken;
    taken.swap(_list);
    for (const Entry& entry : taken) Release(entry);
}

}  // namespace Tessil
