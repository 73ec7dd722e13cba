/*
 * Builds the merchant query from the group and the build code, with up to five sends one second
 * apart.
 */
#include "net/paycenter/GetMerchantRequest.h"

#include "store/FunctionDefine.h"

namespace pipfold::NetWorkPayC {

GetMerchantRequest::GetMerchantRequest(const std::string& _group, delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "pay/merchant";
    repeat = 5;
    repeatSpace = 1.0f;
    AddParam("group", _group);
    FunctionDefine* hub = FunctionDefine::Instance();
    // Without a FunctionDefine the parameter is still added, but empty.
    AddParam("version", hub ? hub->buildCode : std::string());
}

}  // namespace pipfold::NetWorkPayC
