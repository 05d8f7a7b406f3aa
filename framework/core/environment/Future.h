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
    virtual IFuture& OnError(FutureErrorCallback callback) = 0;
    virtual IFuture& OnProgress(std::function<void(const std::any&)> callback) = 0;

protected:
    // What implementations override for OnResult; a typed future's own
    // OnResult hides the untyped one, so each call has one meaning.
    virtual IFuture& OnResultObject(std::function<void(const std::any&)> callback) = 0;
};

template <class T>
class IFutureOf : public IFuture {
public:
    // Hides the untyped OnResult: call it through an IFuture& to get std::any.
    virtual IFutureOf& OnResult(std::function<void(const T&)> callback) = 0;
    IFutureOf& OnError(FutureErrorCallback callback) override = 0;
    IFutureOf& OnProgress(std::function<void(const std::any&)> callback) override = 0;
};

// A request that gets no reply: every callback is ignored.
class EmptyFuture final : public IFuture {
public:
    static const std::shared_ptr<EmptyFuture>& Empty();

    IFuture& OnError(FutureErrorCallback) override { return *this; }
    IFuture& OnProgress(std::function<void(const std::any&)>) override { return *this; }

protected:
    IFuture& OnResultObject(std::function<void(const std::any&)>) override { return *this; }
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
