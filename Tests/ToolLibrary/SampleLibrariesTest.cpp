/*
 * Loads each file of the sample folder through the library loader and compares the result with the
 * file's own JSON, parsed separately. Each tool in its "data" list is then converted to the model
 * and back, and must give the same JSON and no error or warning on an enabled parameter.
 */
#include "Tests/Support/Json.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using Tools::ToolFormatConverter;

void expectSound(const QVariantMap& tool)
{
    SCOPED_TRACE(qPrintable(tool["product-id"].toString()));
    ToolSpecification model;
    ToolFormatConverter::convert(tool, model, std::nullopt);

    // The way back computes surface speeds and feeds per tooth anew, so it also proves that the cutting data agree.
    EXPECT_TRUE(sameJson(ToolFormatConverter::convert(model), tool, 1e-6));
    const ParameterTable table = model.createParameterTable(true);
    for (const auto& parameter : table.getParameters()) {
        // A parameter that is not enabled is skipped, so an error or warning on it does not fail
        // the tool.
        if (parameter->isEnabled()) {
            EXPECT_EQ(parameter->getError(), std::nullopt) << parameter->getName();
            EXPECT_EQ(parameter->getWarning(), std::nullopt) << parameter->getName();
        }
    }
}

TEST(SampleLibraries, LoadUnchangedAndHoldOnlySoundTools)
{
    const QFileInfoList files = QDir(SAMPLE_LIBRARIES_FOLDER).entryInfoList(QDir::Files);
    // A missing or empty folder gives an empty list, with which the loop would check nothing and
    // the test would pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(qPrintable(info.fileName()));
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QVariantMap stored = jsonMap(file.readAll());

        const auto locator = ToolLibraryLocator::fromFilePath(info.filePath().toStdWString());
        EXPECT_TRUE(sameJson(ToolSourceLoader::loadFromNonDocument(locator, AbortableImpl())->toQVariantMap(), stored));
        for (const QVariant& tool : stored["data"].toList()) {
            expectSound(tool.toMap());
        }
    }
}

} // namespace
} // namespace Vorn::Testing
