#pragma once
// Asynchronous results. Each registration returns the future itself, for
// chaining. The untyped IFuture hands results over as std::any; IFutureOf<T>
// is the typed form (a class template cannot share the untyped class's name).
#include <any>
#include <functional>
#include <memory>

namespace Tessil {

class ErrorResult;

using FutureErrorCallback = std::function<void(const std::shared_ptr<ErrorResult>&)>;

class IFuture {
public:
    virtual ~IFuture() = default;
    IFuture& OnResult(std::function<void(const std::any&)> callback) { return OnResultObject(std::move(callback)); }
    IFuture& OnError(FutureErrorCallback callback) { return OnErrorObject(std::move(callback)); }
    IFuture& OnProgress(std::function<void(const std::any&)> callback) { return OnProgressObject(std::move(callback)); }

protected:
    // What implementations override for the untyped operations; a typed
    // future's own operations hide these, so each call has one meaning (a
    // casting future treats an error callback registered untyped differently).
    virtual IFuture& OnResultObject(std::function<void(const std::any&)> callback) = 0;
    virtual IFuture& OnErrorObject(FutureErrorCallback callback) = 0;
    virtual IFuture& OnProgressObject(std::function<void(const std::any&)> callback) = 0;
};

template <class T>
class IFutureOf : public IFuture {
public:
    // Hide the untyped operations: call them through an IFuture& to get std::any.
    virtual IFutureOf& OnResult(std::function<void(const T&)> callback) = 0;
    virtual IFutureOf& OnError(FutureErrorCallback callback) = 0;
    virtual IFutureOf& OnProgress(std::function<void(const std::any&)> callback) = 0;

protected:
    // Untyped error and progress callbacks behave as typed ones unless a future says otherwise.
    IFuture& OnErrorObject(FutureErrorCallback callback) override { return OnError(std::move(callback)); }
    IFuture& OnProgressObject(std::function<void(const std::any&)> callback) override {
        return OnProgress(std::move(callback));
    }
};

// A request that gets no reply: every callback is ignored.
class EmptyFuture final : public IFuture {
public:
    static const std::shared_ptr<EmptyFuture>& Empty();

protected:
    IFuture& OnResultObject(std::function<void(const std::any&)>) override { return *this; }
    IFuture& OnErrorObject(FutureErrorCallback) override { return *this; }
    IFuture& OnProgressObject(std::function<void(const std::any&)>) override { return *this; }
};

// Settled from birth: OnResult calls its callback at once, once per call.
template <class T>
class ResultFuture final : public IFutureOf<T> {
public:
    explicit ResultFuture(T result) : _result(std::move(result)) {}

    IFutureOf<T>& OnResult(std::function<void(const T&)> callback) override {
        if (callback) callback(_result);
        return *this;
    }
    IFutureOf<T>& OnError(FutureErrorCallback) override { return *this; }
    IFutureOf<T>& OnProgress(std::function<void(const std::any&)>) override { return *this; }

    const T& Result() const noexcept { return _result; }

protected:
    IFuture& OnResultObject(std::function<void(const std::any&)> callback) override {
        if (callback) callback(std::any(_result));
        return *this;
    }

private:
    T _result;
};

}  // namespace Tessil
