/*
 * Collects the codes of an operation in the order they were added and derives success and
 * description from them.
 */
#include "Host/Platform/Status.h"

#include <QStringList>

#include <algorithm>

namespace Jb {

StatusCode::StatusCode(Severity severity, std::string code, std::wstring message)
    : m_severity(severity), m_code(std::move(code)), m_message(std::move(message))
{
}

void Status::add(StatusCode code)
{
    m_codes.push_back(std::move(code));
}

bool Status::isOk() const
{
    // True for an empty list as well; a single failure among warnings makes it false.
    return std::ranges::all_of(m_codes, &StatusCode::isWarning);
}

std::string Status::getValidDescription() const
{
    QStringList messages;
    for (const StatusCode& code : m_codes) {
        messages.append(QString::fromStdWString(code.message()));
    }
    return messages.join('\n').toStdString();
}

} // namespace Jb
