/*
 * Turns a failed lookup of a reference name into BadArgument, so callers get a plain value.
 */
#include "lib/ReferenceName.h"

#include "kova/Errors.h"

namespace kova {

Reference referenceNamedBy(const std::string& name) {
    const std::optional<Reference> reference = referenceNamed(name);
    if (!reference) throw BadArgument("the reference must be \"short\" or \"tall\": " + name);
    return *reference;
}

}  // namespace kova
