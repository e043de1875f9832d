/*
 * Turns JSON text into Qt values and back, and compares two values path by path. Parsing goes
 * through one helper that fails the test on bad text, and comparison walks both trees together,
 * collecting a line for each difference. The printers let failure messages of the test framework
 * show Qt values as readable text.
 */
#include "Tests/Support/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

// The framework finds a PrintTo by the namespace of the argument's type, so these must stand in
// Qt's, if Qt is built with one.
QT_BEGIN_NAMESPACE

void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    *stream << testing::PrintToString(bytes.toStdString());
}

void PrintTo(const QVariant& value, std::ostream* stream)
{
    *stream << Vorn::Testing::jsonText(value);
}

void PrintTo(const QVariantMap& map, std::ostream* stream)
{
    *stream << Vorn::Testing::jsonText(map);
}

QT_END_NAMESPACE

namespace Vorn::Testing {

namespace {

QVariant parse(QByteArrayView text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &error);
    // The check does not stop the test: after a parse error the caller gets an empty map or list.
    EXPECT_FALSE(document.isNull()) << error.errorString().toStdString() << " in " << text.toByteArray().toStdString();
    return document.toVariant();
}

std::string describe(const QJsonValue& value)
{
    return value.isUndefined() ? "nothing" : jsonText(value.toVariant());
}

// The tolerance is a share of the expected number: with 0.01 and an expected 200, 201.5 passes and
// 203 is reported. An expected 0 allows no deviation.
std::string differences(const std::string& path, const QJsonValue& actual, const QJsonValue& expected, double tolerance)
{
    std::string found;
    if (actual.isObject() && expected.isObject()) {
        // Keys of both sides are joined, so a missing key and a surplus one are both found; the
        // absent side reads as undefined and is described as "nothing".
        QStringList keys = actual.toObject().keys() + expected.toObject().keys();
        keys.removeDuplicates();
        for (const QString& key : keys) {
            found += differences(path + '/' + key.toStdString(), actual[key], expected[key], tolerance);
        }
    } else if (actual.isArray() && expected.isArray()) {
        for (qsizetype i = 0; i < std::max(actual.toArray().size(), expected.toArray().size()); ++i) {
            found += differences(path + '/' + std::to_string(i), actual[i], expected[i], tolerance);
        }
    } else if (actual.isDouble() && expected.isDouble()
                   ? std::abs(actual.toDouble() - expected.toDouble()) > tolerance * std::abs(expected.toDouble())
                   : actual != expected) {
        found = "\n  " + path + " is " + describe(actual) + ", expected " + describe(expected);
    }
    return found;
}

} // namespace

QVariantMap jsonMap(QByteArrayView text)
{
    return parse(text).toMap();
}

QVariantList jsonList(QByteArrayView text)
{
    return parse(text).toList();
}

std::string jsonText(const QVariant& value)
{
    // A Qt document cannot hold a bare number or text.
    const QByteArray array = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    // Cuts off the brackets of the helper array, so [5] becomes 5.
    return array.sliced(1, array.size() - 2).toStdString();
}

testing::AssertionResult sameJson(const QVariant& actual, const QVariant& expected, double tolerance)
{
    const std::string found =
        differences("", QJsonValue::fromVariant(actual), QJsonValue::fromVariant(expected), tolerance);
    return found.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << found;
}

} // namespace Vorn::Testing
