/*
 * Unpacks the expected parts of a GTC package into a temporary folder and resolves the package's
 * own references against it. All entry names are checked before the first file is written, so a
 * bad name leaves nothing unpacked. Entry names and references go through the same path
 * resolution, which is how a reference finds the file that an entry became. A subclass supplies
 * the expected parts, and must unpack the package before it looks up or lists files.
 */
#include "ToolLibrary/IO/ZipGTCFormat.h"

#include "Host/Utils/Contract.h"
#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"
#include "ToolLibrary/IO/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string_view>

namespace Vorn::Tools {

using namespace ToolLibraries;

namespace {

constexpr std::string_view MISSING_ITEM = "Failed to import due to missing %1.";
constexpr std::string_view FAULTY_ITEM = "Failed to import due to issues with %1.";

template <class Error>
Error localizedError(std::string_view english, const QString& name)
{
    const QString text = QString::fromStdWString(localized(english)).arg(name);
    return Error(text.toStdString(), text.toStdWString());
}

bool isSeparator(QChar character)
{
    return character == '/' || character == '\\';
}

/// The components of a path inside the package, with "." and ".." resolved; nothing for a path that leads out of it.
std::optional<QStringList> componentsOf(QString path)
{
    const bool hasDrive = path.size() > 1 && path[1] == ':';
    // replace() changes the path itself, so the split below has only forward slashes to deal with.
    if (path.replace('\\', '/').startsWith('/') || hasDrive) {
        return std::nullopt;
    }
    QStringList components;
    for (const QString& component : path.split('/', Qt::SkipEmptyParts)) {
        if (component == "..") {
            // "a/../b" gives [b], but "a/../../b" fails at its second "..", when nothing is left
            // to remove.
            if (components.isEmpty()) {
                return std::nullopt;
            }
            components.removeLast();
        } else if (component != ".") {
            components.append(component);
        }
    }
    return components;
}

/// One hostile entry fails the package, even one that no reader would unpack.
std::vector<QStringList> checkedPaths(const ZipReader& package)
{
    std::vector<QStringList> paths;
    for (const ZipReader::Entry& entry : package.entries()) {
        const auto components = componentsOf(entry.name);
        if (!components || entry.isLink) {
            throw localizedError<InvalidInput>(FAULTY_ITEM, entry.name);
        }
        // One item for each entry, in the same order, so that an entry's index finds its path.
        paths.push_back(*components);
    }
    return paths;
}

/// Not an atomic save: syncing each of a catalogue's thousands of scratch files would protect nothing.
bool extractEntry(ZipReader& package, const ZipReader::Entry& entry, const QString& path)
{
    if (entry.isFolder) {
        return QDir().mkpath(path);
    }
    QFile file(path);
    // The parent is made here because an archive need not list a folder before its files. A second
    // entry with the same path overwrites the first. The flush brings out write errors that
    // buffering would hide.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && package.extract(entry, file) &&
           file.flush();
}

} // namespace

void ZipGTCFormat::extractToTemporaryLocation(const std::wstring& packagePath, const Abortable& abortable)
{
    auto package = ZipReader::openFile(packagePath);
    if (!package || !m_tempFolder.isValid()) {
        throw IOError("Could not open GTC file.");
    }
    VORN_CHECK_THAT(QDir(m_tempFolder.path()).isEmpty(), "Temporary folder already contains files.");

    const std::vector<QStringList> paths = checkedPaths(*package);
    for (const GTCExpectedContent& item : getExpectedContent()) {
        checkAborted(abortable);
        bool isPresent = false;
        for (const ZipReader::Entry& entry : package->entries()) {
            const QStringList& path = paths[entry.index];
            // The kind must match as well as the name. "disclaimer/eng.txt" has two components and
            // so belongs to the folder "disclaimer", while a plain file named "disclaimer" is
            // skipped. A bare folder entry is enough to make a folder present.
            if (path.value(0) != item.name || item.isFolder != (entry.isFolder || path.size() > 1)) {
                continue;
            }
            checkAborted(abortable);
            if (!extractEntry(*package, entry, m_tempFolder.path() + '/' + path.join('/'))) {
                throw localizedError<IOError>(FAULTY_ITEM, entry.name);
            }
            isPresent = true;
        }
        if (item.isRequired && !isPresent) {
            throw localizedError<InvalidInput>(MISSING_ITEM, item.name);
        }
    }
}

std::optional<std::wstring> ZipGTCFormat::findFile(const QString& reference) const
{
    const auto components = componentsOf(trimLeadingSeparator(reference));
    if (!components) {
        return std::nullopt;
    }
    // An empty reference leads to the temporary folder itself, which is no file, so it gives
    // nothing.
    const QString path = m_tempFolder.path() + '/' + components->join('/');
    return QFileInfo(path).isFile() ? std::optional(path.toStdWString()) : std::nullopt;
}

QStringList ZipGTCFormat::listProductFiles() const
{
    const QDir folder(m_tempFolder.filePath(PRODUCT_FOLDER));
    VORN_CHECK_THAT(folder.exists(), "A product data files folder does not exist in GTC file.");
    QStringList references = folder.entryList({'*' + ToolLibraryUrl::libraryP21Extension}, QDir::Files, QDir::Name);
    for (QString& name : references) {
        // With the folder in front, the name is a reference that findFile() can resolve.
        name.prepend(QString(PRODUCT_FOLDER) + '/');
    }
    return references;
}

QString ZipGTCFormat::trimLeadingSeparator(const QString& reference)
{
    // Only one separator goes: "/a/b" becomes "a/b", but "//a/b" stays absolute and componentsOf()
    // refuses it.
    return !reference.isEmpty() && isSeparator(reference.front()) ? reference.sliced(1) : reference;
}

void ZipGTCFormat::checkAborted(const Abortable& abortable)
{
    if (abortable.isAborted()) {
        throw LibraryLoadError("Interrupted");
    }
}

IOError ZipGTCFormat::createInvalidXMLError(const QString& fileName)
{
    return localizedError<IOError>(FAULTY_ITEM, fileName);
}

} // namespace Vorn::Tools
