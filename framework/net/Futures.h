#pragma once
// The futures the network client hands out: the settable Future, the failed
// ErrorFuture, the never-completing EmptyFuture and the casting WrappedFuture.
//
// Through the untyped IFuture a value travels as std::any holding a Tessil
// Value whenever the value converts to one (records, primitives, text), so
// that an untyped consumer can inspect its run-time class; other values travel
// as themselves.
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/base/StatusCodes.h"
#include "framework/core/base/String.h"
#include "framework/core/environment/Future.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/types/Results.h"
#include "framework/core/types/Value.h"

namespace Tessil::Networking {

inline constexpr const char* TessilNamespace = "Tessil.Networking";

TESSIL_ENUM(ResultTypes, None = 0, Result = 1, Error = 2)

namespace Detail {

template <class T>
struct IsObjectPointer : std::false_type {};
template <class R>
struct IsObjectPointer<std::shared_ptr<R>> : std::is_base_of<Object, R> {
    using Record = R;
};

}  // namespace Detail

// How a future's value of type T crosses the untyped interface.
template <class T>
struct FutureValue {
    static std::any Box(const T& value) {
        if constexpr (std::is_same_v<T, Value>) {
            return std::any(value);
        } else if constexpr (std::is_constructible_v<Value, const T&>) {
            return std::any(Value(value));
        } else {
            return std::any(value);
        }
    }

    // Whether the value "is a T": none never is, a record is one of T's
    // record class or a class derived from it.
    static bool TryFrom(const Value& value, T& out) {
        if constexpr (std::is_same_v<T, Value>) {
            out = value;
            return !value.IsNone();
        } else if constexpr (Detail::IsObjectPointer<T>::value) {
            out = value.template ObjectAs<typename Detail::IsObjectPointer<T>::Record>();
            return out != nullptr;
        } else if constexpr (std::is_same_v<T, String>) {
            if (!value.Is<std::string>()) return false;
            out = String(value.As<std::string>());
            return true;
        } else if constexpr (std::is_constructible_v<Value, const T&> && !std::is_enum_v<T>) {
            if (!value.Is<T>()) return false;
            out = value.As<T>();
            return true;
        } else {
            return false;
        }
    }

    static bool TryFrom(const std::any& boxed, T& out) {
        if (const T* exact = std::any_cast<T>(&boxed)) {
            if constexpr (Detail::IsObjectPointer<T>::value) {
                if (!*exact) return false;
            }
            out = *exact;
            return true;
        }
        if (const Value* value = std::any_cast<Value>(&boxed)) return TryFrom(*value, out);
        if constexpr (Detail::IsObjectPointer<T>::value) {
            if (const auto* object = std::any_cast<std::shared_ptr<Object>>(&boxed))
                return TryFrom(Value(*object), out);
        }
        return false;
    }

    // The short name of T as error texts show it.
    static std::string TypeName() {
        if constexpr (Detail::IsObjectPointer<T>::value) {
            return Detail::IsObjectPointer<T>::Record::StaticClass().Name();
        } else if constexpr (std::is_same_v<T, Value>) {
            return "Object";
        } else if constexpr (requires { ClassOfImpl<std::remove_cv_t<T>>::Get(); }) {
            return ClassOf<T>().Name();
        } else {
            return "Object";
        }
    }
};

// The short run-time type name of a boxed value; "null" for none.
std::string BoxedTypeName(const std::any& boxed);

// The settable future. The first completion wins; a callback registered after
// completion runs at once on the registering thread. Registration and
// completion may happen on different threads: a small lock guards the state
// and the lists, and no callback runs while it is held. Once the state has
// left None the result and error lists never change again, so completion
// walks them without a copy.
template <class T>
class Future : public IFutureOf<T> {
public:
    using ResultCallback = std::function<void(const T&)>;
    using ProgressCallback = std::function<void(const std::any&)>;

    Future() = default;
    Future(const Future&) = delete;
    Future& operator=(const Future&) = delete;

    IFutureOf<T>& OnResult(ResultCallback callback) override {
        if (!callback) return *this;
        std::unique_lock<std::mutex> guard(_lock);
        if (_type == ResultTypes::None) {
            _onResult.push_back(std::move(callback));
        } else if (_type == ResultTypes::Result) {
            guard.unlock();
            callback(_result);  // _result is fixed once the state is Result
        }
        return *this;
    }

    IFutureOf<T>& OnError(FutureErrorCallback callback) override {
        if (!callback) return *this;
        std::unique_lock<std::mutex> guard(_lock);
        if (_type == ResultTypes::None) {
            _onError.push_back(std::move(callback));
        } else if (_type == ResultTypes::Error) {
            guard.unlock();
            callback(_error);
        }
        return *this;
    }

    IFutureOf<T>& OnProgress(ProgressCallback callback) override {
        if (!callback) return *this;
        std::lock_guard<std::mutex> guard(_lock);
        _onProgress.push_back(std::move(callback));
        return *this;
    }

    // Completes with a result; ignored when already complete. With `queued`
    // the callbacks run in one action on the main-thread queue. Every
    // callback runs even when an earlier one fails; the first failure then
    // reaches the caller (or the queue's log).
    void SetResult(T obj, bool queued = false) {
        {
            std::lock_guard<std::mutex> guard(_lock);
            if (_type != ResultTypes::None) return;
            _result = std::move(obj);
            _type = ResultTypes::Result;
            if (_onResult.empty()) return;
        }
        if (queued) {
            QueuedAction::Do([callbacks = _onResult, result = _result] { RunAll(callbacks, result); });
        } else {
            RunAll(_onResult, _result);
        }
    }

    void SetError(std::shared_ptr<ErrorResult> error, bool queued = false) {
        {
            std::lock_guard<std::mutex> guard(_lock);
            if (_type != ResultTypes::None) return;
            _error = std::move(error);
            _type = ResultTypes::Error;
            if (_onError.empty()) return;
        }
        if (queued) {
            QueuedAction::Do([callbacks = _onError, error = _error] { RunAll(callbacks, error); });
        } else {
            RunAll(_onError, _error);
        }
    }

    // Reports progress while pending; the state does not change.
    void SetProgress(std::any progress, bool queued = false) {
        std::vector<ProgressCallback> callbacks;
        {
            std::lock_guard<std::mutex> guard(_lock);
            if (_type != ResultTypes::None || _onProgress.empty()) return;
            callbacks = _onProgress;  // progress callbacks may still be added meanwhile
        }
        if (queued) {
            QueuedAction::Do([callbacks = std::move(callbacks), progress = std::move(progress)] {
                RunAll(callbacks, progress);
            });
        } else {
            RunAll(callbacks, progress);
        }
    }

    ResultTypes State() const {
        std::lock_guard<std::mutex> guard(_lock);
        return _type;
    }

protected:
    IFuture& OnResultObject(std::function<void(const std::any&)> callback) override {
        if (!callback) return *this;
        return OnResult([callback = std::move(callback)](const T& value) { callback(FutureValue<T>::Box(value)); });
    }

private:
    template <class List, class Arg>
    static void RunAll(const List& callbacks, const Arg& arg) {
        std::exception_ptr first;
        for (const auto& callback : callbacks) {
            try {
                callback(arg);
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        if (first) std::rethrow_exception(first);
    }

    mutable std::mutex _lock;
    std::vector<ResultCallback> _onResult;
    std::vector<FutureErrorCallback> _onError;
    std::vector<ProgressCallback> _onProgress;
    ResultTypes _type = ResultTypes::None;
    T _result{};
    std::shared_ptr<ErrorResult> _error;
};

// A future that failed at construction: every error callback runs at once
// with the same record; result and progress callbacks are ignored.
template <class T>
class ErrorFuture final : public IFutureOf<T> {
public:
    explicit ErrorFuture(std::shared_ptr<ErrorResult> error) : _error(std::move(error)) {}
    explicit ErrorFuture(StatusCodes code, String message = String(), String location = String())
        : ErrorFuture(String(Tessil::ToString(code)), std::move(message), std::move(location)) {}
    explicit ErrorFuture(String code, String message = String(), String location = String())
        : _error(std::make_shared<ErrorResult>(std::move(code), std::move(message), std::move(location))) {}
    explicit ErrorFuture(const char* code) : ErrorFuture(String(code)) {}

    const std::shared_ptr<ErrorResult>& Error() const noexcept { return _error; }

    IFutureOf<T>& OnResult(std::function<void(const T&)>) override { return *this; }
    IFutureOf<T>& OnError(FutureErrorCallback callback) override {
        if (callback) callback(_error);
        return *this;
    }
    IFutureOf<T>& OnProgress(std::function<void(const std::any&)>) override { return *this; }

protected:
    IFuture& OnResultObject(std::function<void(const std::any&)>) override { return *this; }

private:
    const std::shared_ptr<ErrorResult> _error;
};

// A future that never completes; one shared instance per T.
template <class T>
class EmptyFuture final : public IFutureOf<T> {
public:
    static const std::shared_ptr<EmptyFuture>& Empty() {
        static const std::shared_ptr<EmptyFuture> instance = std::make_shared<EmptyFuture>();
        return instance;
    }

    IFutureOf<T>& OnResult(std::function<void(const T&)>) override { return *this; }
    IFutureOf<T>& OnError(FutureErrorCallback) override { return *this; }
    IFutureOf<T>& OnProgress(std::function<void(const std::any&)>) override { return *this; }

protected:
    IFuture& OnResultObject(std::function<void(const std::any&)>) override { return *this; }
};

// A typed view of an untyped future. A delivered value that is no T reaches
// no result callback; the error callback registered through the untyped
// interface (the latest one) receives an "InvalidCast" error instead.
template <class T>
class WrappedFuture final : public IFutureOf<T> {
public:
    explicit WrappedFuture(std::shared_ptr<IFuture> inner) : _inner(std::move(inner)) {
        if (!_inner) throw ArgumentNullException("inner");
    }

    IFutureOf<T>& OnResult(std::function<void(const T&)> callback) override {
        if (!callback) return *this;
        // The adapter outlives no one: it holds this wrapper's error slot, not the wrapper.
        _inner->OnResult([callback = std::move(callback), slot = _onError](const std::any& boxed) {
            T value{};
            if (FutureValue<T>::TryFrom(boxed, value)) {
                callback(value);
                return;
            }
            if (FutureErrorCallback onError = slot->Get()) {
                onError(std::make_shared<ErrorResult>(
                    String("InvalidCast"),
                    String("Can not cast " + BoxedTypeName(boxed) + " to " + FutureValue<T>::TypeName() + "."),
                    String()));
            }
        });
        return *this;
    }
    IFutureOf<T>& OnError(FutureErrorCallback callback) override {
        _inner->OnError(std::move(callback));
        return *this;
    }
    IFutureOf<T>& OnProgress(std::function<void(const std::any&)> callback) override {
        _inner->OnProgress(std::move(callback));
        return *this;
    }

protected:
    IFuture& OnResultObject(std::function<void(const std::any&)> callback) override {
        _inner->OnResult(std::move(callback));
        return *this;
    }
    IFuture& OnErrorObject(FutureErrorCallback callback) override {
        _onError->Set(callback);
        _inner->OnError(std::move(callback));
        return *this;
    }

private:
    // The recorded error callback, read when a value arrives (maybe on another thread).
    class ErrorSlot {
    public:
        void Set(FutureErrorCallback callback) {
            std::lock_guard<std::mutex> guard(_lock);
            _callback = std::move(callback);
        }
        FutureErrorCallback Get() const {
            std::lock_guard<std::mutex> guard(_lock);
            return _callback;
        }

    private:
        mutable std::mutex _lock;
        FutureErrorCallback _callback;
    };

    std::shared_ptr<IFuture> _inner;
    std::shared_ptr<ErrorSlot> _onError = std::make_shared<ErrorSlot>();
};

}  // namespace Tessil::Networking
