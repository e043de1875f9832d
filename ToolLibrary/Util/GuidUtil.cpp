/*
 * Creates and converts the GUID texts of tools, with a replaceable generator for tests.
 */
#include "ToolLibrary/Util/GuidUtil.h"

#include "Host/Platform/TestMgr.h"

#include <utility>

namespace Vorn {

std::unique_ptr<GuidUtil::GuidGenerator> GuidUtil::s_testGuidGenerator;

QString GuidUtil::createGuid()
{
    // A generator takes effect only while a test is running; its text is returned as it is,
    // without trimming.
    if (Jb::Test::TestMgr::testing() && s_testGuidGenerator) {
        return s_testGuidGenerator->generate();
    }
    return trimGuid(QUuid::createUuid());
}

QString GuidUtil::fakeGuid(unsigned index)
{
    // The index fills the last group as twelve hexadecimal digits padded with zeros, so 255 ends
    // in 0000000000ff.
    return QString("{00000000-0000-0000-0000-%1}").arg(index, 12, 16, QChar('0'));
}

ToolLibraries::ToolId GuidUtil::documentToolIndexToToolId(unsigned index)
{
    return ToolLibraries::ToolId(fakeGuid(index).toStdString());
}

QString GuidUtil::trimGuid(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces);
}

QUuid GuidUtil::toQUuid(const QVariant& value)
{
    // The temporary byte array lives until the end of this statement, long enough for the view on
    // it. A text that is no GUID gives a null QUuid.
    return QUuid::fromString(QLatin1String(value.toByteArray()));
}

std::unique_ptr<GuidUtil::GuidGenerator> GuidUtil::setTestGuidGenerator(std::unique_ptr<GuidGenerator> generator)
{
    // Handing back the previous generator lets a test restore it afterwards.
    return std::exchange(s_testGuidGenerator, std::move(generator));
}

} // namespace Vorn
