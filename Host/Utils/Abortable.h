#pragma once

#include "Host/Export.h"

#include <atomic>

namespace Vorn {

/// The cancellation flag of a long operation. One thread may set it while another reads it.
class HOST_EXPORT Abortable {
public:
    virtual ~Abortable() = default;

    virtual bool isAborted() const = 0;
    virtual void abort() = 0;
};

class HOST_EXPORT AbortableImpl : public Abortable {
public:
    bool isAborted() const override { return m_isAborted; }
    void abort() override { m_isAborted = true; }

private:
    std::atomic<bool> m_isAborted = false;
};

} // namespace Vorn
