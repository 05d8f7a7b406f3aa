#pragma once
// Clang's thread-safety annotations, so that the compiler checks which lock
// guards which member: GUARDED_BY on a member, REQUIRES on a function that
// expects its caller to hold the lock. They expand to nothing on other
// compilers. The standard library's mutexes carry no annotations, so the
// locks they name are the small wrappers below, taken with LockGuard (or
// SharedLockGuard for a reader of a SharedMutex).
#include <mutex>
#include <shared_mutex>

#if defined(__clang__)
#define TESSIL_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define TESSIL_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) TESSIL_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY TESSIL_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) TESSIL_THREAD_ANNOTATION(guarded_by(x))
#define PT_GUARDED_BY(x) TESSIL_THREAD_ANNOTATION(pt_guarded_by(x))
#define REQUIRES(...) TESSIL_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define REQUIRES_SHARED(...) TESSIL_THREAD_ANNOTATION(requires_shared_capability(__VA_ARGS__))
#define ACQUIRE(...) TESSIL_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define ACQUIRE_SHARED(...) TESSIL_THREAD_ANNOTATION(acquire_shared_capability(__VA_ARGS__))
#define RELEASE(...) TESSIL_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define RELEASE_SHARED(...) TESSIL_THREAD_ANNOTATION(release_shared_capability(__VA_ARGS__))
#define RELEASE_GENERIC(...) TESSIL_THREAD_ANNOTATION(release_generic_capability(__VA_ARGS__))
#define EXCLUDES(...) TESSIL_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define RETURN_CAPABILITY(x) TESSIL_THREAD_ANNOTATION(lock_returned(x))
#define NO_THREAD_SAFETY_ANALYSIS TESSIL_THREAD_ANNOTATION(no_thread_safety_analysis)

namespace Tessil {

// A standard mutex the analysis knows as a lock.
template <class M>
class CAPABILITY("mutex") AnnotatedMutex {
public:
    void lock() ACQUIRE() { _m.lock(); }
    void unlock() RELEASE() { _m.unlock(); }
    bool try_lock() TESSIL_THREAD_ANNOTATION(try_acquire_capability(true)) { return _m.try_lock(); }
    // The mutex itself, for a condition variable's wait.
    M& Native() noexcept { return _m; }

private:
    M _m;
};

using Mutex = AnnotatedMutex<std::mutex>;
using RecursiveMutex = AnnotatedMutex<std::recursive_mutex>;

class CAPABILITY("shared mutex") SharedMutex {
public:
    void lock() ACQUIRE() { _m.lock(); }
    void unlock() RELEASE() { _m.unlock(); }
    void lock_shared() ACQUIRE_SHARED() { _m.lock_shared(); }
    void unlock_shared() RELEASE_SHARED() { _m.unlock_shared(); }

private:
    std::shared_mutex _m;
};

// Holds a lock for its scope; Unlock lets it go early.
template <class M>
class SCOPED_CAPABILITY LockGuard {
public:
    explicit LockGuard(M& m) ACQUIRE(m) : _m(m) { _m.lock(); }
    ~LockGuard() RELEASE() {
        if (_held) _m.unlock();
    }
    void Unlock() RELEASE() {
        _held = false;
        _m.unlock();
    }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    M& _m;
    bool _held = true;
};

// Holds a SharedMutex shared (as a reader) for its scope.
class SCOPED_CAPABILITY SharedLockGuard {
public:
    explicit SharedLockGuard(SharedMutex& m) ACQUIRE_SHARED(m) : _m(m) { _m.lock_shared(); }
    ~SharedLockGuard() RELEASE() { _m.unlock_shared(); }
    SharedLockGuard(const SharedLockGuard&) = delete;
    SharedLockGuard& operator=(const SharedLockGuard&) = delete;

private:
    SharedMutex& _m;
};

}  // namespace Tessil
