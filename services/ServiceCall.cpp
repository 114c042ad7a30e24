/*
 * Puts a service error into words for log lines.
 */
#include "services/ServiceCall.h"

namespace cw {

std::string_view ServiceErrorKindName(ServiceErrorKind kind) {
    switch (kind) {
        case ServiceErrorKind::Validation:
            return "validation error";
        case ServiceErrorKind::RateLimit:
            return "rate limit";
        case ServiceErrorKind::Other:
            break;
    }
    // Reached by Other and by a value outside the enumerators, so a name is returned in either
    // case.
    return "service error";
}

std::string ServiceError::Describe() const {
    return std::string(ServiceErrorKindName(Kind)) + ": " + Message;
}

}  // namespace cw
