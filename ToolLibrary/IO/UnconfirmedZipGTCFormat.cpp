/*
 * Gathers the tool count and the disclaimer of a GTC package before it is imported. load() first
 * unpacks the expected content into the temporary folder of the base class; the two loading steps
 * look only there, so they have to come after it. The count comes from the assortment file, or
 * from the number of product files when that cannot be used. The disclaimer is put together from
 * the text files that the metadata names, chosen by the user's language.
 */
#include "ToolLibrary/IO/UnconfirmedZipGTCFormat.h"

#include "Host/Platform/BootstrapOptionGroup.h"
#include "Host/Platform/XMLDocument.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/LocaleRegistry.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

namespace Vorn::Tools {

namespace {

constexpr const char* METADATA_FILE = "package_meta_data.xml";
constexpr std::string_view ENGLISH = "eng";

struct Language {
    unsigned windowsId;
    std::string_view code;
};

// Both Chinese ids give the same code. An id that is absent falls back to English, so English
// needs no row.
constexpr Language LANGUAGES[] = {
    {1028, "zho"}, {2052, "zho"}, {1029, "ces"}, {1031, "deu"}, {1034, "spa"}, {1036, "fra"}, {1038, "hun"},
    {1040, "ita"}, {1041, "jpn"}, {1042, "kor"}, {1045, "pol"}, {1046, "por"}, {1049, "rus"}, {1055, "tur"},
};

std::string_view getISO6392LanguageCodeByNativeLocale(unsigned windowsId)
{
    const auto found = std::ranges::find(LANGUAGES, windowsId, &Language::windowsId);
    return found == std::end(LANGUAGES) ? ENGLISH : found->code;
}

std::string_view getDesiredISO6392LanguageCode()
{
    return getISO6392LanguageCodeByNativeLocale(Jb::BootstrapOptionGroup::get()->userLanguageId());
}

std::string childText(const Jb::XMLElement& element, const char* name)
{
    const auto child = element.child(name);
    return child ? child->text() : std::string();
}

/// As its byte-order mark says; without one UTF-8, else ISO 8859-1.
QString decodeText(const QByteArray& bytes)
{
    const auto unmarked = bytes.isValidUtf8() ? QStringDecoder::Utf8 : QStringDecoder::Latin1;
    // decode() gives a lazy result that refers to the temporary decoder, so it must become a
    // QString within this statement.
    return QStringDecoder(QStringDecoder::encodingForData(bytes).value_or(unmarked)).decode(bytes);
}

QString missingDisclaimerText(const QString& path)
{
    return QString::fromStdWString(
               localized(
                   "This GTC package specifies a disclaimer file at \"%1\", but it cannot be found. This might be "
                   "because of a typo in the file name. Open the GTC package and attempt to locate and read the "
                   "disclaimer file before deciding to accept or decline."))
        .arg(path);
}

} // namespace

std::unique_ptr<UnconfirmedZipGTCFormat> UnconfirmedZipGTCFormat::load(const std::wstring& path,
                                                                       const Abortable& abortable)
{
    std::unique_ptr<UnconfirmedZipGTCFormat> package(new UnconfirmedZipGTCFormat);
    package->extractToTemporaryLocation(path, abortable);
    package->loadPackageAssortment(abortable);
    package->loadDisclaimerText(abortable);
    return package;
}

std::uint32_t UnconfirmedZipGTCFormat::getNumberOfTools() const
{
    // The count is held in 64 bits, so one that is too large is reported here and not cut short by
    // the cast.
    if (m_numberOfTools > std::numeric_limits<std::uint32_t>::max()) {
        throw ToolLibraries::InvalidInput("Impossibly large number of tools.");
    }
    return static_cast<std::uint32_t>(m_numberOfTools);
}

std::vector<ZipGTCFormat::GTCExpectedContent> UnconfirmedZipGTCFormat::getExpectedContent() const
{
    // Only the product folder must be there. Without the other three the package still loads: the
    // count falls back to the product files, and the disclaimer may be absent.
    return {{.name = ASSORTMENT_FILE, .isFolder = false, .isRequired = false},
            {.name = METADATA_FILE, .isFolder = false, .isRequired = false},
            {.name = "disclaimer", .isFolder = true, .isRequired = false},
            {.name = PRODUCT_FOLDER, .isFolder = true, .isRequired = true}};
}

void UnconfirmedZipGTCFormat::loadPackageAssortment(const Abortable& abortable)
{
    checkAborted(abortable);
    if (const auto assortment = findFile(ASSORTMENT_FILE)) {
        if (const auto document = Jb::XMLDocument::load(*assortment)) {
            // Each direct child of the root counts as one tool, whatever its name.
            m_numberOfTools = document->root().children().size();
            return;
        }
    }
    // Reached when the assortment file is absent and also when it does not parse, which is no
    // error here, unlike broken metadata.
    m_numberOfTools = static_cast<std::uint64_t>(listProductFiles().size());
}

void UnconfirmedZipGTCFormat::loadDisclaimerText(const Abortable& abortable)
{
    checkAborted(abortable);
    const auto metadata = findFile(METADATA_FILE);
    if (!metadata) {
        return;
    }
    QString text;
    for (const QString& reference : getDisclaimerPathsFromMetadataXML(*metadata)) {
        checkAborted(abortable);
        const auto path = findFile(reference);
        const auto bytes = path ? FileSystem::readFile(*path) : std::nullopt;
        // A file that is not found or cannot be read adds a notice instead of failing the load, so
        // the user still learns that a disclaimer was named.
        text += (bytes ? decodeText(*bytes) : missingDisclaimerText(reference)) + "\n\n";
    }
    if (!text.isEmpty()) {
        m_disclaimerText = text.toStdString();
    }
}

QStringList UnconfirmedZipGTCFormat::getDisclaimerPathsFromMetadataXML(const std::wstring& path)
{
    const auto document = Jb::XMLDocument::load(path);
    if (!document) {
        throw createInvalidXMLError(METADATA_FILE);
    }
    const std::string_view desiredCode = getDesiredISO6392LanguageCode();
    QStringList desired;
    QStringList english;
    QStringList others;
    for (const Jb::XMLElement& language : document->root().children()) {
        const std::string code = childText(language, "language_code");
        const QString reference = trimLeadingSeparator(QString::fromStdString(childText(language, "disclaimer_url")));
        if (language.name() == "language" && !code.empty() && !reference.isEmpty()) {
            (code == desiredCode ? desired : code == ENGLISH ? english : others).append(reference);
        }
    }
    // The last item wins, so the desired language goes after English. For a German user, "eng"
    // with a.txt and "deu" with b.txt give [a.txt, b.txt] and so b.txt; without the "deu" entry
    // a.txt is left. With only "fra" and "jpn", both are returned.
    const QStringList preferred = english + desired;
    return preferred.isEmpty() ? others : QStringList{preferred.last()};
}

} // namespace Vorn::Tools
