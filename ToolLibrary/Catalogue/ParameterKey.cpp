/*
 * Turns the catalogue's UTF-8 key literals into QStrings on the first call and answers each call
 * from that table by row number.
 */
#include "ToolLibrary/Catalogue/ParameterKey.h"

#include "ToolLibrary/Catalogue/ToolLibraryParameter.h"

#include <cstddef>
#include <vector>

namespace Vorn::Tools {

const QString& parameterKey(ToolLibraryParametersEnum parameter)
{
    static const std::vector<QString> keys = [] {
        std::vector<QString> result;
        // The loop includes the closing row NONE, whose null key becomes a null QString.
        for (int row = 0; row <= static_cast<int>(ToolLibraryParametersEnum::NONE); ++row) {
            result.push_back(QString::fromUtf8(getToolLibraryParameter(ToolLibraryParametersEnum{row}).key));
        }
        return result;
    }();
    return keys.at(static_cast<std::size_t>(parameter));
}

} // namespace Vorn::Tools
