/*
 * Builds tool libraries of a requested size by cycling through the sample tools and giving each
 * copy its own identity, name, numbers and presets. generatedLibrary() looks for a cached file of
 * that size and format, and only on a miss has generate() assemble the JSON. There readModels()
 * supplies the samples, variantOf() varies them, and inVersion1() rewrites the result when the old
 * format is wanted. Identities are hashes of names and the random numbers come from a fixed seed,
 * so the same samples give the same tools in every run.
 */
#include "Benchmarks/GeneratedLibrary.h"

#include "Benchmarks/Workshop.h"
#include "Host/Core/ToolLibraryVersion.h"
#include "Host/Utils/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

namespace Vorn::Benchmarks {
namespace {

// An exclusive bound for random.bounded(): the loop in variantOf() starts at 0, 1 or 2 and so
// makes one to three presets.
constexpr int MOST_PRESETS = 3;

// QVariant::toMap() returns a copy, so the change is made on that copy and written back. A section
// that the tool lacks is left out, not created empty.
template <class Change>
void changeSection(QVariantMap& parent, const QString& key, Change change)
{
    if (parent.contains(key)) {
        QVariantMap section = parent[key].toMap();
        change(section);
        parent[key] = section;
    }
}

void removeKeys(QVariantMap& map, const QStringList& keys)
{
    for (const QString& key : keys) {
        map.remove(key);
    }
}

void renameKey(QVariantMap& map, const QString& from, const QString& to)
{
    if (map.contains(from)) {
        map[to] = map.take(from);
    }
}

// A missing section or list converts to an empty one, so a tool without cutting data yields an
// empty list instead of an error. readModels() filters on that.
QVariantList presetsOf(const QVariantMap& tool)
{
    return tool["start-values"].toMap()["presets"].toList();
}

// A version 5 UUID is a hash of its name, so the same name gets the same GUID in every run. Random
// ones would make every generated library different.
QString guidFor(const QString& name, QUuid::StringFormat format)
{
    return QUuid::createUuidV5(QUuid(), name).toString(format);
}

/// The sample tools that have cutting data.
QVariantList readModels()
{
    QVariantList models;
    // QDir sorts by name unless told otherwise, which keeps the order of the models, and with it
    // the generated tools, independent of the file system.
    for (const QFileInfo& file : QDir(SAMPLE_LIBRARIES_FOLDER).entryInfoList({"*.json"})) {
        models += QJsonDocument::fromJson(readFile(file.filePath()))["data"].toVariant().toList();
    }
    // variantOf() takes an index modulo the number of presets, and inVersion1() takes the last
    // one. Both need at least one preset per model.
    models.removeIf([](const QVariant& model) { return presetsOf(model.toMap()).isEmpty(); });
    // generate() divides by the number of models, so an empty list has to stop here.
    require(!models.isEmpty(), "There are no sample tools");
    return models;
}

/// The model with an identity, a name, a diameter and presets of its own.
QVariantMap variantOf(QVariantMap tool, int number, QRandomGenerator& random)
{
    // The number differs for each tool, so copies of one model stay apart: "X" becomes "X-0" in
    // one round and, with 40 models, "X-40" in the next. The GUIDs below are derived from this id
    // and inherit its uniqueness.
    const QString productId = QString("%1-%2").arg(tool["product-id"].toString()).arg(number);
    tool["guid"] = guidFor(productId, QUuid::WithoutBraces);
    tool["product-id"] = productId;
    tool["description"] = QString("%1, job %2").arg(tool["description"].toString()).arg(random.bounded(1000));
    changeSection(tool, "post-process", [&](QVariantMap& section) { section["number"] = random.bounded(1, 1000); });
    changeSection(tool, "geometry", [&](QVariantMap& geometry) {
        if (geometry.contains("DC")) {
            // Adds 0 to 0.99 in steps of a hundredth. With DC at 6 and a draw of 37, 600 + 37
            // gives 637, and so 6.37. Working in whole hundredths keeps long binary fractions out
            // of the sum.
            geometry["DC"] = (qRound(geometry["DC"].toDouble() * 100) + random.bounded(100)) / 100.0;
        }
    });

    const QVariantList models = presetsOf(tool);
    QVariantList presets;
    // Counts down to 0 inclusive. A start of 2 with two model presets picks the models 0, 1 and 0.
    // The suffix i + 1 then tells the two copies of model 0 apart, as 3 and 1, and so gives them
    // different GUIDs too.
    for (int i = random.bounded(MOST_PRESETS); i >= 0; --i) {
        QVariantMap preset = models[i % models.size()].toMap();
        preset["name"] = QString("%1 %2").arg(preset["name"].toString()).arg(i + 1);
        preset["guid"] = guidFor(productId + preset["name"].toString(), QUuid::WithBraces);
        presets.append(preset);
    }
    // Replaces the whole section, so whatever the model kept there beside its presets is dropped.
    tool["start-values"] = QVariantMap{{"presets", presets}};
    return tool;
}

QVariantMap presetInVersion1(QVariantMap preset)
{
    removeKeys(preset, {"guid", "name", "description", "material", "tool-coolant", "use-stepdown", "use-stepover",
                        "use-depth-of-cut", "ramp-angle", "v_f_transition", "v_f_retract"});
    return preset;
}

void turningToolToVersion1(QVariantMap& tool, QVariantMap& defaultValues)
{
    // Carries TP from the geometry to the holder, so the geometry has to be changed first. It
    // stays invalid if the geometry has no TP, and the holder then gets none.
    QVariant pitch;
    changeSection(tool, "geometry", [&](QVariantMap& geometry) {
        renameKey(geometry, "EPSR", "DRVA");
        pitch = geometry.take("TP");
        removeKeys(geometry, {"SIZE_SPECIFICATION_MODE", "thread-profile-angle"});
    });
    changeSection(tool, "holder", [&](QVariantMap& holder) {
        renameKey(holder, "tool_leadingAngle", "tool_sideAngle");
        // The angle changes its sign along with its name: a trailing angle of 5 becomes an end
        // angle of -5. A missing one counts as zero.
        holder["tool_endAngle"] = -holder.take("tool_trailingAngle").toDouble();
        if (pitch.isValid()) {
            holder["TP"] = pitch;
        }
    });
    changeSection(tool, "setup", [](QVariantMap& setup) { setup.remove("tool_grooveCompOppositeEdge"); });
    // The empty suffix covers the plain key, so f_n becomes v_f, f_n_leadIn becomes v_f_leadIn,
    // and f_n_leadOut becomes v_f_leadOut.
    for (const char* suffix : {"", "_leadIn", "_leadOut"}) {
        renameKey(defaultValues, QString("f_n") + suffix, QString("v_f") + suffix);
    }
}

/// Undoes the migration: what later versions add is taken out, and what they move or rename is put back.
QVariantMap inVersion1(QVariantMap tool)
{
    // Read before "start-values" is overwritten below. The coolant is later taken from this list
    // too, since presetInVersion1() strips it from the converted presets.
    const QVariantList presets = presetsOf(tool);
    QVariantMap defaultValues = presetInVersion1(presets.last().toMap());
    if (tool["type"].toString().startsWith("turning")) {
        turningToolToVersion1(tool, defaultValues);
    }

    // The last preset serves as the "*" entry and the rest stay a list: A, B and C become "*" = C
    // and presets = [A, B]. A single preset leaves no list, and the key is then omitted.
    QVariantList others;
    for (const QVariant& preset : presets.first(presets.size() - 1)) {
        others.append(presetInVersion1(preset.toMap()));
    }
    QVariantMap startValues{{"*", defaultValues}};
    if (!others.isEmpty()) {
        startValues["presets"] = others;
    }
    tool["start-values"] = startValues;

    tool["BMC"] = QVariantMap{{"description", tool["BMC"]}};
    changeSection(tool, "holder", [](QVariantMap& holder) { holder.remove("gaugeLength"); });
    changeSection(tool, "post-process", [&](QVariantMap& section) {
        removeKeys(section, {"live", "turret"});
        // The coolant belongs to the whole tool here, so that of the last preset, the one behind
        // "*", is used.
        section["tool-coolant"] = presets.last().toMap()["tool-coolant"];
    });
    changeSection(tool, "geometry", [](QVariantMap& geometry) {
        removeKeys(geometry, {"HAND", "DCX", "TPN", "TPX", "assemblyGaugeLength", "shoulder-diameter", "upper-radius",
                              "thread-tip-type", "thread-tip-radius", "thread-tip-width"});
    });
    return tool;
}

QByteArray generate(int numberOfTools, Format format)
{
    const QVariantList models = readModels();
    // Seeded with the default constant. Both formats draw the same sequence, because variantOf()
    // runs before the conversion, so a version 1 file holds the same tools as its current
    // counterpart.
    QRandomGenerator random;
    QVariantList tools;
    for (int i = 0; i < numberOfTools; ++i) {
        const QVariantMap tool = variantOf(models[i % models.size()].toMap(), i, random);
        tools.append(format == Format::CURRENT ? tool : inVersion1(tool));
    }
    const int version = format == Format::CURRENT ? ToolLibraryVersion::latestVersion() : 1;
    return QJsonDocument::fromVariant(QVariantMap{{"data", tools}, {"version", version}}).toJson();
}

} // namespace

QString generatedLibrary(int numberOfTools, Format format)
{
    // Created by the first call and deleted with its files when the process exits normally. A
    // child process that calls this gets a folder of its own.
    static const QTemporaryDir s_folder;
    require(s_folder.isValid(), "There is no temporary folder");

    // Size and format make up the whole cache key: 20000 current tools are stored as
    // "20000-0.json". Callers share that file, so they must work on a copy if they change it.
    const QString path = s_folder.filePath(QString("%1-%2.json").arg(numberOfTools).arg(static_cast<int>(format)));
    if (!QFile::exists(path)) {
        require(FileSystem::saveAtomically(path.toStdWString(), generate(numberOfTools, format)) ==
                    FileSystem::SaveResult::SAVED,
                "The generated library could not be written");
    }
    return path;
}

} // namespace Vorn::Benchmarks
