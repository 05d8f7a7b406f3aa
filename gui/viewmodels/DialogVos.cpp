#include "gui/viewmodels/DialogVos.h"

#include "framework/net/CredentialMask.h"

namespace Varnik::ClientModel {

std::string AndroidCPLoginVo::ToString() const {
    // The mask walks the record through the registry; a non-owning handle on
    // this record serves for the call.
    const std::shared_ptr<AndroidCPLoginVo> self(std::shared_ptr<AndroidCPLoginVo>(),
                                                 const_cast<AndroidCPLoginVo*>(this));
    return Tessil::Networking::CredentialMask::Render(Tessil::Value(self));
}

}  // namespace Varnik::ClientModel
