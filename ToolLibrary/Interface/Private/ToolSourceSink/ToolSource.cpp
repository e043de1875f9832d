/*
 * Walks a source by index, up to the tool count taken when the iterator was made. Reaching that
 * count clears the parent pointer, which is what marks the end.
 */
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSource.h"

#include "Host/Utils/Contract.h"

namespace Vorn::ToolLibraries {

ToolSource::const_iterator::const_iterator(const ToolSource* parent)
    : m_parent(parent), m_count(parent->numberOfTools())
{
    validate();
}

bool ToolSource::const_iterator::operator==(const const_iterator& other) const
{
    // End iterators have no parent, so they must be compared before the check below that both walk
    // the same source.
    if (isEnd() || other.isEnd()) {
        return isEnd() && other.isEnd();
    }
    VORN_EXPECTS(m_parent == other.m_parent);
    return m_index == other.m_index;
}

std::unique_ptr<const Tool> ToolSource::const_iterator::operator*() const
{
    VORN_EXPECTS(!isEnd());
    return m_parent->at(m_index);
}

ToolSource::const_iterator& ToolSource::const_iterator::operator++()
{
    ++m_index;
    validate();
    return *this;
}

ToolSource::const_iterator ToolSource::const_iterator::operator++(int)
{
    const const_iterator former = *this;
    ++*this;
    return former;
}

void ToolSource::const_iterator::validate()
{
    // An empty source gives 0 >= 0, so begin() equals end() at once.
    if (m_index >= m_count) {
        m_parent = nullptr;
    }
}

} // namespace Vorn::ToolLibraries
