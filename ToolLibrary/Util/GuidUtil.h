#pragma once

#include "Host/Interface/ToolId.h"
#include "ToolLibrary/Export.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <memory>

namespace Vorn {

/// GUIDs as the texts that tool objects hold.
class TOOLLIBRARY_EXPORT GuidUtil {
public:
    /// Makes the GUIDs of a test run predictable.
    class TOOLLIBRARY_EXPORT GuidGenerator {
    public:
        virtual ~GuidGenerator() = default;
        virtual QString generate() = 0;
    };

    /// A new GUID, without braces.
    static QString createGuid();

    /// The GUID, with braces, that stands for the tool at an index of a document's tool table.
    static QString fakeGuid(unsigned index);
    static ToolLibraries::ToolId documentToolIndexToToolId(unsigned index);

    static QString trimGuid(const QUuid& uuid);
    static QUuid toQUuid(const QVariant& value);

    /// Returns the generator that it replaces. To be called while no other thread makes GUIDs.
    static std::unique_ptr<GuidGenerator> setTestGuidGenerator(std::unique_ptr<GuidGenerator> generator);

private:
    static std::unique_ptr<GuidGenerator> s_testGuidGenerator;
};

} // namespace Vorn
