/*
 * Implements users with a lock-guarded token, the shared group user, and the raising of session
 * events.
 */
#include "framework/net/NetworkServer.h"

#include "framework/core/base/Exceptions.h"

namespace Tessil::Networking {

NetworkUser::NetworkUser(String userId) : _userId(std::move(userId)) {
    // Tests the member because the parameter has already been moved from.
    if (_userId.IsNull()) throw ArgumentNullException("userId");
}

String NetworkUser::Token() const {
    std::lock_guard<std::mutex> guard(_tokenLock);
    // The copy is made while the lock is held, so a concurrent setter cannot change it midway.
    return _token;
}

void NetworkUser::Token(const String& token) {
    std::lock_guard<std::mutex> guard(_tokenLock);
    _token = token;
}

const std::vector<String>& NetworkUser::Claims() const {
    static const std::vector<String> none;
    return none;
}

const std::shared_ptr<NetworkGroupUser>& NetworkGroupUser::Default() {
    // Built once on the first call, even with several threads; a token set on it is seen by every
    // holder.
    static const std::shared_ptr<NetworkGroupUser> instance = std::make_shared<NetworkGroupUser>();
    return instance;
}

void NetworkServer::OnSessionOpened(const std::shared_ptr<NetworkSession>& session, const String& reason) {
    if (SessionOpened.IsEmpty()) return;
    SessionOpened.Invoke(this, NetworkSessionEventArgs(session, reason));
}

void NetworkServer::OnSessionClosed(const std::shared_ptr<NetworkSession>& session, const String& reason) {
    if (SessionClosed.IsEmpty()) return;
    SessionClosed.Invoke(this, NetworkSessionEventArgs(session, reason));
}

}  // namespace Tessil::Networking
