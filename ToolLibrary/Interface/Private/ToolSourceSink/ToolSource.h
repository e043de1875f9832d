#pragma once

#include "Host/Interface/Tool.h"
#include "ToolLibrary/Export.h"

#include <memory>
#include <optional>
#include <vector>

namespace Vorn::ToolLibraries {

/// A readable set of tools. Several threads may read one source at once.
///
/// The tools that it hands out may point into it: copy those that are to outlive it or its next change.
class TOOLLIBRARY_EXPORT ToolSource : public JSONSerializable {
public:
    /// Walks the tools that the source had when the iterator was made. A tool that cannot be read comes as null.
    class TOOLLIBRARY_EXPORT const_iterator {
    public:
        const_iterator() = default;
        explicit const_iterator(const ToolSource* parent);

        bool operator==(const const_iterator& other) const;
        std::unique_ptr<const Tool> operator*() const;
        const_iterator& operator++();
        const_iterator operator++(int);

    private:
        bool isEnd() const { return m_parent == nullptr; }
        void validate();

        const ToolSource* m_parent = nullptr;
        unsigned m_index = 0;
        unsigned m_count = 0;
    };

    virtual std::optional<std::shared_ptr<Tool>> get(ToolId id) const = 0;
    virtual const_iterator begin() const { return const_iterator(this); }
    virtual const_iterator end() const { return {}; }
    virtual unsigned numberOfTools() const = 0;
    virtual std::vector<ToolId> getToolIds() const = 0;

    /// The format version of the tool objects.
    virtual int getVersion() const = 0;

private:
    virtual std::unique_ptr<const Tool> at(unsigned index) const = 0;
};

} // namespace Vorn::ToolLibraries
