#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* stream);
void PrintTo(const QByteArray& bytes, std::ostream* stream);
void PrintTo(const QVariant& value, std::ostream* stream);
void PrintTo(const QVariantMap& map, std::ostream* stream);
QT_END_NAMESPACE

namespace Vorn::Testing {

/// The object or array of a JSON text. A text that does not parse fails the test.
QVariantMap jsonMap(QByteArrayView text);
QVariantList jsonList(QByteArrayView text);

std::string jsonText(const QVariant& value);

/// Compares two values as JSON, reals within a relative tolerance, and names every path at which they differ.
testing::AssertionResult sameJson(const QVariant& actual, const QVariant& expected, double tolerance = 0);

} // namespace Vorn::Testing
