/*
 * Gives the benchmarks a disposable place to work in, together with the checks and file helpers
 * that they share. The constructor copies a library into a temporary home, start() makes a service
 * that loads it, and the queries then go through that service. start() must come before anything
 * that uses the service, whose pointer is null until then.
 */
#include "Benchmarks/Workshop.h"

#include "Host/Utils/Guid.h"
#include "ToolLibrary/Interface/Factory.h"

#include <QDir>
#include <QFile>

#include <gsl/util>
#include <rapidjson/filereadstream.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace Vorn::Benchmarks {

using namespace ToolLibraries;

void require(bool condition, const char* failure)
{
    if (!condition) {
        throw std::runtime_error(failure);
    }
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "A file could not be read");
    return file.readAll();
}

rapidjson::Document parseBare(const QString& path)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    require(file != nullptr, "The library could not be opened");
    // Set up after the null check, so that it never closes a null file, and before the parse, so
    // that the file is closed even if that throws.
    const auto close = gsl::finally([file] { std::fclose(file); });

    // The file passes through this buffer in pieces, so its full text is never in memory beside
    // the document. The document copies its strings and can outlive the buffer.
    std::array<char, 65536> buffer;
    rapidjson::FileReadStream stream(file, buffer.data(), buffer.size());
    rapidjson::Document document;
    require(!document.ParseStream(stream).HasParseError(), "The library is no JSON");
    return document;
}

Workshop::Workshop(const QString& libraryFile)
{
    // QFile::copy() doesn't create folders, so the library's folder has to exist first.
    require(m_home.isValid() && QDir().mkpath(QFileInfo(libraryPath()).path()), "There is no temporary folder");
    require(QFile::copy(libraryFile, libraryPath()), "The library could not be copied");
}

void Workshop::start()
{
    m_service = Factory::make({.userInteraction = m_user});
    m_service->findToolById(library(), ToolId(Guid::create())); // The least query that waits for the load.
}

int Workshop::numberOfTools()
{
    // One tool is enough to ask for, as the total doesn't depend on the page size.
    return m_service->fetchTools(ToolPageRequest({library()}, "[]", "", "", 0, 1))->total();
}

std::unique_ptr<ToolPage> Workshop::browse(int step)
{
    constexpr auto FILTER = R"([{"key": "components.indexedProperties.tool_diameter.normValue",
                                 "values": [{"lowerBound": 3, "upperBound": 20}]}])";
    constexpr auto SORT = R"([{"key": "components.info.name", "order": "asc"}])";

    // Step 2 starts at offset 100 and covers the tools 100 to 149 of the matches. The library must
    // have enough matches to fill the requested page, or the check below throws.
    std::unique_ptr<ToolPage> page =
        m_service->fetchTools(ToolPageRequest({library()}, FILTER, "mill", SORT, step * PAGE_SIZE, PAGE_SIZE));
    require(page->tools()[library().toUtf8()].size() == PAGE_SIZE, "The page is not full");
    require(page->matched() < page->total(), "The page is not filtered");
    return page;
}

ToolLibraryLocator Workshop::library()
{
    // Has to name the file at libraryPath(), where the constructor puts the copy.
    return ToolLibraryLocator(L"toollibraryroot://Local/Library.json");
}

} // namespace Vorn::Benchmarks
