#pragma once

#include "Host/Core/ToolLibrary.h"
#include "Host/Core/ToolSpecification.h"
#include "Host/Platform/XMLDocument.h"
#include "Host/Utils/Abortable.h"

#include <optional>
#include <string>
#include <string_view>

/// The ".qvrlib" format, which holds all of a core tool table; of 3D geometries, only their ids and file names.
///
///     <tool-library version="36">
///       <tool id="1" unit="millimeters" guid="..." holder-guid="..." tool-block-guid="...">
///         <values tool_type="drill" tool_diameter="8.5" .../>
///         <expression name="..." text="..."/>
///         <shaft>, <holder diameter="..."> with <section offset="..." diameter="..."/>
///         <profile> with <line x y/> and <arc x y center-x center-y ccw/>
///         <placement x y z> with three <row x y z/>
///         <geometry id file-name/>, <nested-geometry id file-name/>
///         <preset process id name description unit> with <values/> and <expression/>
///         <error code parameter value/>
///
/// XML cannot hold most control characters, so in texts they and "%" are percent-encoded.
namespace Vorn::LegacyToolFile {

std::string write(const ToolLibrary& library);
void writeTool(const ToolSpecification& tool, Jb::XMLElement element);

/// Nothing when aborted. Throws `DOM::SAXException`. Elements and values of unknown names are passed over.
std::optional<ToolLibrary> read(std::string_view bytes, const Abortable& abortable);

} // namespace Vorn::LegacyToolFile
