#include "ui/deposit/pack/PaymentNotice.h"

#include "base/net/paycenter/QueryOrderResponse.h"

namespace pipfold {

const char* PaymentNotice::ForUnpaid(std::int32_t state, bool byCard, bool closedByBuyer) {
    using NetWorkPayC::QueryOrderState;
    switch (static_cast<QueryOrderState>(state)) {
        case QueryOrderState::PayFailed:
            return byCard ? kDeclined : kNotThrough;
        case QueryOrderState::PayCancel:
            return kCancelled;
        case QueryOrderState::Creat:
        case QueryOrderState::Paying:
            // Left before paying is a cancel; otherwise it may still be paid.
            return closedByBuyer ? kCancelled : kNotCompleted;
        default:
            return kNotThrough;
    }
}

}  // namespace pipfold
