/*
 * Serializes as plain Response; a derived class needs its own override.
 */
#include "net/server/Response.h"

namespace pipfold::NetWork {

std::string Response::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
