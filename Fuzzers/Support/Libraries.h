#pragma once

#include "ToolLibrary/Interface/Private/ToolSourceSink/DiskLibrary.h"

#include <QVariantList>

#include <memory>
#include <string>

namespace Vorn::Fuzzing {

std::string libraryText(const QVariantList& tools, int version);

/// One tool of every type, in alternating units.
QVariantList seedTools();

/// Null for a file that its reader refuses, or that holds no library.
std::shared_ptr<ToolLibraries::DiskLibrary> tryLoad(const std::wstring& path);

/// Does with an accepted library what the application would: shows it, saves it, and opens and draws its tools.
void use(const std::shared_ptr<ToolLibraries::DiskLibrary>& library);

} // namespace Vorn::Fuzzing
