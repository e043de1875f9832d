#pragma once

#include "Host/Documents/VornDocument.h"
#include "Host/Interface/UserInteraction.h"

#include <gsl/pointers>

namespace Vorn {

/// Replaces a tool in a document's tool table and in every operation that uses it. Main thread only.
class HOST_EXPORT DocumentToolReplacer {
public:
    explicit DocumentToolReplacer(gsl::not_null<std::shared_ptr<ToolLibraries::UserInteraction>> userInteraction)
        : m_userInteraction(std::move(userInteraction))
    {
    }

    /// `tool` takes the GUID of the tool that it replaces. When operations use a preset that has been edited or
    /// removed, the user says whether they follow; when the user cancels, nothing changes and the answer is false.
    bool overwriteToolSpecification(SafePointer<VornDocument> document, unsigned index, ToolSpecification& tool) const;

private:
    gsl::not_null<std::shared_ptr<ToolLibraries::UserInteraction>> m_userInteraction;
};

} // namespace Vorn
