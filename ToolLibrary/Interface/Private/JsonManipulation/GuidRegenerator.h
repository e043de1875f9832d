#pragma once

#include <QJsonDocument>

namespace Vorn::ToolLibraries {

class GuidRegenerator {
public:
    /// A copy in which every object that has a "guid", at any depth, has a new one.
    static QJsonDocument regenerateGuids(const QJsonDocument& document);
};

} // namespace Vorn::ToolLibraries
