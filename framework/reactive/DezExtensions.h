/*
 * Builds push chains by passing arguments on to the Create functions in Operators, which check
 * them and attach the new object to its source before returning. A chain begins at a root made by
 * AsDezListener or AsDezListeners, each stage takes the previous one as its source, and Subscribe
 * hangs a callback on the end. Nothing is stored here, since the chain's state lives in the
 * stages.
 */
#pragma once
// The factories of listener chains: sources on events and tree paths, and the
// stages that filter, map, combine, spread lists, write data and fire actions.
#include <memory>
#include <utility>

#include "framework/reactive/DezListeners.h"
#include "framework/reactive/DezTree.h"

namespace Tessil::Dez {

class DezExtensions {
public:
    // An absent event is an argument error.
    static std::shared_ptr<IDezListener<Value>> AsDezListener(const std::shared_ptr<IDezEvent<>>& e) {
        return Operators::EventListener<>::Create(e);
    }
    template <class T>
    static std::shared_ptr<IDezListener<T>> AsDezListener(const std::shared_ptr<IDezEvent<T>>& e) {
        return Operators::EventListener<T>::Create(e);
    }
    // The source and the delegate both take part in deducing T, so a bare lambda does not match
    // unless T is named.
    template <class T>
    static std::shared_ptr<IDezListener<T>> Where(const std::shared_ptr<IDezListener<T>>& source,
                                                  Delegate<bool(T)> predicate) {
        return Operators::Where<T>::Create(source, std::move(predicate));
    }
    template <class TSource, class TResult>
    static std::shared_ptr<IDezListener<TResult>> Select(const std::shared_ptr<IDezListener<TSource>>& source,
                                                         Delegate<TResult(TSource)> selector) {
        // The selector runs for each source value even when nothing is subscribed below, so its
        // side effects don't depend on callbacks.
        return Operators::Select<TSource, TResult>::Create(source, std::move(selector));
    }
    template <class T>
    static std::shared_ptr<IDezListener<T>> NotNull(const std::shared_ptr<IDezListener<T>>& source) {
        return Operators::NotNull<T>::Create(source);
    }
    template <class T>
    static std::shared_ptr<IDezListener<T>> Each(const std::shared_ptr<IDezListener<std::shared_ptr<ListValue>>>& source) {
        // Elements go out one by one in list order: three items of which one is not a T give two
        // deliveries, an empty or absent list none.
        return Operators::Each<T>::Create(source);
    }
    template <class T1, class T2, class TResult>
    static std::shared_ptr<IDezListener<TResult>> Combine(const std::shared_ptr<IDezListener<T1>>& source1,
                                                          const std::shared_ptr<IDezListener<T2>>& source2,
                                                          Delegate<TResult(T1, T2)> selector) {
        // The null predicate lets every pair through. If source1 gives 1, nothing is emitted; 10
        // from source2 then emits selector(1, 10), and a later 2 from source1 emits selector(2,
        // 10).
        return Operators::Combine<T1, T2, TResult>::Create(source1, source2, nullptr, std::move(selector));
    }
    // Subscribes a callback that ignores the value; returns what the source's
    // Subscribe returns.
    template <class T>
    static std::shared_ptr<IDezHandle> Subscribe(const std::shared_ptr<IDezListener<T>>& source, Delegate<void()> action) {
        // Checked here because the wrapping lambda below is never absent, so an absent action
        // would otherwise fail only at the first delivery.
        if (!action) throw ArgumentNullException("action");
        if (!source) throw ArgumentNullException("source");
        // For the stages in Operators the returned handle is the source itself, so disposing it
        // drops all callbacks of that stage and disposes what feeds it, not just this action.
        return source->Subscribe(Delegate<void(T)>([action](T) { action(); }));
    }
};

}  // namespace Tessil::Dez

namespace Tessil::Dez::VirtualDom {

class DezTreeExtensions {
public:
    template <class T>
    static std::shared_ptr<IDezListener<T>> AsDezListener(std::shared_ptr<DezTree> tree, DezPath path,
                                                          const String& tag = String()) {
        // The root refers to the tree weakly, so the caller must keep the tree alive; once it is
        // gone, Push delivers nothing.
        return Operators::DezTreeListener<T>::Create(std::move(tree), std::move(path), tag);
    }
    // On the handle's tree and path, read once now.
    template <class T>
    static std::shared_ptr<IDezListener<T>> AsDezListener(const IDezTreeInstance<T>& handle, const String& tag = String()) {
        return Operators::DezTreeListener<T>::Create(handle.Tree(), handle.Path(), tag);
    }
    // Lists at the path whose element class is T or a subclass.
    template <class T>
    static std::shared_ptr<IDezListener<std::shared_ptr<ListValue>>> AsDezListeners(std::shared_ptr<DezTree> tree, DezPath path,
                                                                                   const String& tag = String()) {
        // The test looks at the list's declared element class, not its items, so a list without
        // one is refused unless T is a kind that takes any list. Absent lists still reach the
        // callbacks.
        return Operators::DezTreeListener<std::shared_ptr<ListValue>>::Create(std::move(tree), std::move(path), tag,
                                                                              &Operators::IsSequenceOf<T>);
    }
    template <class T>
    static std::shared_ptr<IDezListener<T>> MapActionTo(const std::shared_ptr<IDezListener<T>>& source,
                                                        std::shared_ptr<DezTree> tree, DezPath path) {
        // The action fires before the value is delivered below; if the tree is gone, neither
        // happens.
        return Operators::MapActionTo<T>::Create(source, std::move(tree), std::move(path));
    }
    template <class TSource, class TResult>
    static std::shared_ptr<IDezListener<TResult>> SetDataTo(const std::shared_ptr<IDezListener<TSource>>& source,
                                                            std::shared_ptr<DezTree> tree,
                                                            Delegate<DezPath(TSource)> pathFunc,
                                                            Delegate<TResult(TSource)> dataFunc) {
        // For each value pathFunc runs first, and an absent path throws before dataFunc is called
        // or anything is written. Callbacks get dataFunc's result, after the write.
        return Operators::SetDataTo<TSource, TResult>::Create(source, std::move(tree), std::move(pathFunc),
                                                               std::move(dataFunc));
    }
    // The value itself is the data.
    template <class T>
    static std::shared_ptr<IDezListener<T>> SetDataTo(const std::shared_ptr<IDezListener<T>>& source,
                                                      std::shared_ptr<DezTree> tree, Delegate<DezPath(T)> pathFunc) {
        return Operators::SetDataTo<T, T>::Create(source, std::move(tree), std::move(pathFunc),
                                                  Delegate<T(T)>([](T v) { return v; }));
    }
    // The target's tree and path (a handle's path never changes, so taking
    // it now is reading it for each value).
    template <class T>
    static std::shared_ptr<IDezListener<T>> SetDataTo(const std::shared_ptr<IDezListener<T>>& source,
                                                      const IDezTreeInstance<T>& target) {
        DezPath path = target.Path();
        // The lambda owns a copy of the path, so the stage can outlive the target handle. An
        // absent path is not refused here but throws when the first value arrives.
        return Operators::SetDataTo<T, T>::Create(source, target.Tree(), Delegate<DezPath(T)>([path](T) { return path; }),
                                                  Delegate<T(T)>([](T v) { return v; }));
    }
};

}  // namespace Tessil::Dez::VirtualDom
