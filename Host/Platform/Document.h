#pragma once

#include "Host/Export.h"

#include <atomic>
#include <memory>

namespace Jb {

/// The platform's document, of which a CAM document is one aspect.
class HOST_EXPORT Document {
public:
    bool isClosing() const { return m_isClosing; }
    void beginClosing() { m_isClosing = true; }

private:
    std::atomic<bool> m_isClosing = false;
};

/// Owns the platform's documents; all others hold them weakly. Any thread may call it.
class HOST_EXPORT DocumentMgr {
public:
    static std::weak_ptr<Document> create();
    static void release(const std::weak_ptr<Document>& document);
};

} // namespace Jb
