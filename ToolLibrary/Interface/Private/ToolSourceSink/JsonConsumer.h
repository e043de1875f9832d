#pragma once

#include "Host/Utils/Abortable.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QVariantMap>

#include <rapidjson/document.h>

#include <functional>
#include <string>

namespace Vorn::ToolLibraries {

/// Receives the JSON of a library, in whatever form a loader has it. False means that it was not taken as JSON.
class JsonConsumer {
public:
    virtual bool acceptJsonFile(const std::wstring& path, const Abortable& abortable) const = 0;
    virtual bool acceptJsonBytes(const QByteArray& json, const Abortable& abortable) const = 0;
    virtual bool acceptJsonString(const std::string& json, const Abortable& abortable) const = 0;
    virtual void acceptQVariantMap(const QVariantMap& library) const = 0;

    /// The library {"data": tools, "version": version}, whose tools come one at a time: a consumer that has a form of
    /// its own need not hold a large library in both forms at once.
    virtual void acceptQVariantTools(qsizetype count, const std::function<QVariantMap(qsizetype index)>& tool,
                                     int version) const;

protected:
    ~JsonConsumer() = default;
};

/// Fills a Qt document, which must outlive it. It cannot be cancelled, and throws for a file that it cannot read.
class QJsonLibraryWriter final : public JsonConsumer {
public:
    explicit QJsonLibraryWriter(QJsonDocument& target) : m_target(target) {}

    bool acceptJsonFile(const std::wstring& path, const Abortable& abortable) const override;
    bool acceptJsonBytes(const QByteArray& json, const Abortable& abortable) const override;
    bool acceptJsonString(const std::string& json, const Abortable& abortable) const override;
    void acceptQVariantMap(const QVariantMap& library) const override;

private:
    QJsonDocument& m_target;
};

/// Fills a RapidJSON document, which must outlive it, by the rules of RapidJsonParser.
class RapidJsonLibraryWriter final : public JsonConsumer {
public:
    explicit RapidJsonLibraryWriter(rapidjson::Document& target) : m_target(target) {}

    bool acceptJsonFile(const std::wstring& path, const Abortable& abortable) const override;
    bool acceptJsonBytes(const QByteArray& json, const Abortable& abortable) const override;
    bool acceptJsonString(const std::string& json, const Abortable& abortable) const override;
    void acceptQVariantMap(const QVariantMap& library) const override;
    void acceptQVariantTools(qsizetype count, const std::function<QVariantMap(qsizetype index)>& tool,
                             int version) const override;

private:
    rapidjson::Document& m_target;
};

} // namespace Vorn::ToolLibraries
