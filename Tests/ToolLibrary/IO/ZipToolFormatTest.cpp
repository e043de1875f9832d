/*
 * Writes tool archives through ZipToolFormat and reads them back through it or ZipReader, along
 * with a foreign archive kept as text below. A ZipToolFormat object collects additions and
 * removals, and only write brings them to the file. The tests therefore make a new object for the
 * same path when they want to see what is on disk.
 */
#include "ToolLibrary/IO/ZipToolFormat.h"

#include "Host/Utils/FileSystem.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Json.h"
#include "ToolLibrary/IO/ZipReader.h"

#include <QtEndian>

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

namespace Vorn::Testing {

using testing::ElementsAre;
using Tools::ZipReader;
using Tools::ZipToolFormat;

namespace {

/// Written by Python's zipfile: "tools.json", a folder, "../Fräser", a link, and two entries named "two".
const QByteArray FOREIGN_ARCHIVE = QByteArray::fromBase64(
    "UEsDBBQAAAAIAG+Hml24eL0mDgAAAAwAAAAKAAAAdG9vbHMuanNvbqtWSkksSVSyUoiOrQUAUEsDBBQAAAAIAG+Hml0AAAAAAgAAAAAAAAAEAAAA"
    "ZGlyLwMAUEsDBBQAAAgIAG+Hml39lPCwBQAAAAMAAAAKAAAALi4vRnLDpHNlcksuLQEAUEsDBBQAAAAAAAAAIQCv5eEIBAAAAAQAAAAEAAAAbGlu"
    "ay9ldGNQSwMEFAAAAAgAb4eaXbfv3IMDAAAAAQAAAAMAAAB0d28zBABQSwMEFAAAAAgAb4eaXQ2+1RoDAAAAAQAAAAMAAAB0d28zAgBQSwECFAMU"
    "AAAACABvh5pduHi9Jg4AAAAMAAAACgAAAAAAAAAAAAAAgAEAAAAAdG9vbHMuanNvblBLAQIUAxQAAAAIAG+Hml0AAAAAAgAAAAAAAAAEAAAAAAAA"
    "AAAAEAD9QTYAAABkaXIvUEsBAhQDFAAACAgAb4eaXf2U8LAFAAAAAwAAAAoAAAAAAAAAAAAAAIABWgAAAC4uL0Zyw6RzZXJQSwECFAMUAAAAAAAA"
    "ACEAr+XhCAQAAAAEAAAABAAAAAAAAAAAAAAA/6GHAAAAbGlua1BLAQIUAxQAAAAIAG+Hml2379yDAwAAAAEAAAADAAAAAAAAAAAAAACAAa0AAAB0"
    "d29QSwECFAMUAAAACABvh5pdDb7VGgMAAAABAAAAAwAAAAAAAAAAAAAAgAHRAAAAdHdvUEsFBgAAAAAGAAYANgEAAPUAAAAAAA==");

class ZipToolFormatTest : public testing::Test {
protected:
    ZipToolFormat container() const { return ZipToolFormat(m_folder.path("a.tools")); }

    QByteArray archiveOf(const QByteArray& content) const
    {
        ZipToolFormat zip = container();
        EXPECT_TRUE(zip.addFile("entry", content) && zip.write());
        return m_folder.read("a.tools");
    }

    TemporaryFolder m_folder;
};

TEST_F(ZipToolFormatTest, WritingReplacesTheFileByExactlyTheAddedEntries)
{
    m_folder.write("a.tools", FOREIGN_ARCHIVE);
    const QByteArray text = QByteArray("drill ").repeated(50000);
    ZipToolFormat zip = container();
    ASSERT_TRUE(zip.addFile("Fräser.json", text));
    ASSERT_TRUE(zip.addFile("empty", {}));
    EXPECT_FALSE(zip.addFile("empty", "again"));
    EXPECT_EQ(m_folder.read("a.tools"), FOREIGN_ARCHIVE);
    ASSERT_TRUE(zip.write());

    // The text alone has 6 * 50000 = 300000 bytes, so the entries must have been compressed.
    EXPECT_LT(m_folder.read("a.tools").size(), 2000);
    ZipToolFormat written = container();
    EXPECT_THAT(written.getFileNames(), ElementsAre("Fräser.json", "empty"));
    QByteArray data;
    EXPECT_TRUE(written.getData("Fräser.json", data) && data == text);
    EXPECT_TRUE(written.getData("empty", data) && data.isEmpty());
}

TEST_F(ZipToolFormatTest, ReadsForeignArchivesAndExtractsOnlyIntoTheDestination)
{
    m_folder.write("a.tools", FOREIGN_ARCHIVE);
    m_folder.write("out/other", "");
    ZipToolFormat zip = container();
    QByteArray data;

    EXPECT_TRUE(zip.getData("tools.json", data));
    EXPECT_FALSE(zip.getData("TOOLS.json", data));
    // A name that two entries share is refused rather than resolved to one of them, and neither
    // failed read touches the data from tools.json.
    EXPECT_FALSE(zip.getData("two", data));
    EXPECT_EQ(data, R"({"data": []})");
    // An existing folder as destination receives the file under the last part of its name, so the
    // leading ../ has no effect. A destination that does not exist yet is taken as the name of the
    // file itself.
    EXPECT_TRUE(zip.extractFile("../Fräser", FileSystem::toPath(m_folder.widePath("out"))));
    EXPECT_TRUE(zip.extractFile("../Fräser", FileSystem::toPath(m_folder.widePath("out/renamed"))));
    EXPECT_THAT(m_folder.list("out"), testing::UnorderedElementsAre("Fräser", "other", "renamed"));
    EXPECT_EQ(m_folder.read("out/renamed"), "cut");

    const auto reader = ZipReader::openFile(m_folder.widePath("a.tools"));
    ASSERT_TRUE(reader);
    for (const ZipReader::Entry& entry : reader->entries()) {
        EXPECT_EQ(entry.isLink, entry.name == "link");
        EXPECT_EQ(entry.isFolder, entry.name == "dir/");
    }
}

TEST_F(ZipToolFormatTest, RemovingReachesTheFileOnlyByWriting)
{
    const QByteArray before = archiveOf("content");
    ZipToolFormat zip = container();
    EXPECT_TRUE(zip.removeFile("absent"));
    EXPECT_TRUE(zip.removeFile("entry"));
    EXPECT_EQ(m_folder.read("a.tools"), before);

    ASSERT_TRUE(zip.write());
    const auto reader = ZipReader::openFile(m_folder.widePath("a.tools"));
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->entries().empty());
}

TEST_F(ZipToolFormatTest, DamagedArchivesLeaveTheOutputAlone)
{
    const QByteArray content = QByteArray("end mill ").repeated(1000);
    const QByteArray good = archiveOf(content);
    // Overwrites a number in both headers of the only entry, so that they agree with each other
    // and just the content contradicts them. The central header has one more 2-byte field ahead of
    // these, which shifts the checksum from 14 to 16 and the size from 22 to 24.
    const auto withField = [&](qsizetype inHeader, quint32 value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + inHeader);
        qToLittleEndian(value, bytes.data() + bytes.indexOf("PK\1\2") + inHeader + 2);
        return bytes;
    };
    constexpr qsizetype CHECKSUM = 14;
    constexpr qsizetype SIZE = 22;

    // Cutting the archive in half loses the directory at its end. The false checksum leaves the
    // structure whole and shows only once the entry is unpacked.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("no archive"), good.left(good.size() / 2), withField(CHECKSUM, 1)}) {
        m_folder.write("a.tools", bytes);
        QByteArray data = "untouched";
        EXPECT_FALSE(container().getData("entry", data));
        EXPECT_EQ(data, "untouched");
    }

    // Whether a false size fails depends on the version of libzip. It never pads or cuts the content.
    for (const quint32 size : {5U, 0xFFFFFFF0U}) {
        m_folder.write("a.tools", withField(SIZE, size));
        // Starts as the true content, so a refused read passes as well as a correct one; padded or
        // cut content would differ.
        QByteArray data = content;
        container().getData("entry", data);
        EXPECT_TRUE(data == content);
    }
    EXPECT_TRUE(ZipToolFormat(m_folder.path("absent.tools")).getFileNames().isEmpty());
}

TEST_F(ZipToolFormatTest, UnpackingStopsBeyond256MiBAnd500TimesTheArchive)
{
    const QByteArray zeros(4 << 20, '\0');
    // Reads the first entry over and over, as the limit adds up over the reads of one reader. The
    // bound of 100 keeps the loop finite should no limit apply.
    const auto readsAllowed = [](const QByteArray& archive) {
        std::optional<ZipReader> reader = ZipReader::openBytes(archive);
        int count = 0;
        while (count < 100 && reader->read(reader->entries().front())) {
            ++count;
        }
        EXPECT_TRUE(reader->isOverLimit());
        return count;
    };
    // The archive of zeros is so small that 500 times its size is less than 256 MiB, so the fixed
    // limit applies: 64 reads of 4 MiB.
    EXPECT_EQ(readsAllowed(archiveOf(zeros)), 64);

    ZipToolFormat zip = container();
    QByteArray noise(600000, '\0');
    // Noise hardly compresses and lifts the archive above 600000 bytes; 500 times that is over 300
    // million, more than 256 MiB, so now the ratio decides. It allows about 72 reads of the zeros,
    // which have to be added first for readsAllowed to pick them.
    std::ranges::generate(noise, [random = std::mt19937()]() mutable { return static_cast<char>(random()); });
    ASSERT_TRUE(zip.addFile("zeros", zeros) && zip.addFile("noise", noise) && zip.write());
    const QByteArray larger = m_folder.read("a.tools");
    EXPECT_EQ(readsAllowed(larger), 500 * larger.size() / zeros.size());
}

} // namespace

} // namespace Vorn::Testing
