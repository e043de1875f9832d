#pragma once

#include "Host/Exchange/Iso13399Item.h"

/// The entries of the ISO 13399 dictionary that the importer reads. Properties go by their symbols.
namespace Vorn::Iso13399 {

// The cutting part.
inline constexpr Property APMX{"71D07576C0558", "APMX", "depth of cut maximum"};
inline constexpr Property CHW{"71DD6C89A120F", "CHW", "corner chamfer width"};
inline constexpr Property CW{"71CEAEBE2B825", "CW", "cutting width", Side::INSERT};
inline constexpr Property DC{"71D084653E57F", "DC", "cutting diameter"};
inline constexpr Property DCN{"", "DCN", "cutting diameter minimum"};
inline constexpr Property DCX{"71D084656CE32", "DCX", "cutting diameter maximum"};
inline constexpr Property HAND{"71CF29872F0AB", "HAND", "hand"};
inline constexpr Property KAPR{"71D078F683C9B", "KAPR", "tool cutting edge angle"};
inline constexpr Property KCH{"", "KCH", "corner chamfer angle"};
inline constexpr Property LCF{"71DCCC27DEF53", "LCF", "length chip flute"};
inline constexpr Property PL{"71DCCFD064042", "PL", "point length"};
inline constexpr Property PRFRAD{"", "PRFRAD", "profile radius"};
inline constexpr Property PSIR{"71D078F77616B", "PSIR", "tool lead angle"};
inline constexpr Property RE{"71DD6C8ACA503", "RE", "corner radius", Side::INSERT};
inline constexpr Property SDL{"", "SDL", "step diameter length"};
inline constexpr Property SIG{"71DCCC4FEF366", "SIG", "point angle"};
inline constexpr Property STA{"", "STA", "step included angle"};

// Edges.
inline constexpr Property CICT{"71DF8C52B8926", "CICT", "cutting item count"};
inline constexpr Property NOF{"71DCCFEBB883E", "NOF", "flute count"};
inline constexpr Property ZEFF{"71DCD00239812", "ZEFF", "face effective cutting edge count"};
inline constexpr Property ZEFP{"71DCCFF75E485", "ZEFP", "peripheral effective cutting edge count"};

// Threads.
inline constexpr Property NT{"", "NT", "tooth count", Side::INSERT};
inline constexpr Property PNA{"", "PNA", "profile included angle", Side::INSERT};
inline constexpr Property TD{"71E02C5C2EED3", "TD", "thread diameter"};
inline constexpr Property THFT{"", "THFT", "thread form type", Side::INSERT};
inline constexpr Property THL{"72550E426D771", "THL", "thread cutting part length"};
inline constexpr Property TP{"71CEAEC08D4B0", "TP", "thread pitch", Side::INSERT};
inline constexpr Property TPI{"71D1A6AAC8707", "TPI", "threads per inch", Side::INSERT};
inline constexpr Property TPN{"", "TPN", "thread pitch minimum", Side::INSERT};
inline constexpr Property TPT{"", "TPT", "thread profile type", Side::INSERT};
inline constexpr Property TPX{"", "TPX", "thread pitch maximum", Side::INSERT};

// The master insert.
inline constexpr Property AN{"71DD70308D3E3", "AN", "clearance angle major", Side::INSERT};
inline constexpr Property EPSR{"71CE7A96BC122", "EPSR", "insert included angle", Side::INSERT};
inline constexpr Property IC{"71CE7A96D9F7D", "IC", "inscribed circle diameter", Side::INSERT};
inline constexpr Property L{"71DD6C95DA49B", "L", "cutting edge length", Side::INSERT};
inline constexpr Property MIID{"71CF298FDE0EF", "MIID", "master insert identification", Side::INSERT};
inline constexpr Property MTP{"71CF298EEB4F5", "MTP", "clamping type code", Side::INSERT};
inline constexpr Property S{"71CE7A9F5308C", "S", "insert thickness", Side::INSERT};
inline constexpr Property SC{"71CE7A9F0C79F", "SC", "insert shape code", Side::INSERT};

// The body.
inline constexpr Property BD{"71ED6A9AF7D1D", "BD", "body diameter"};
inline constexpr Property CSP{"71EBB342CC751", "CSP", "coolant supply property"};
inline constexpr Property CXSC{"71CF2985FC5FC", "CXSC", "coolant exit style code"};
inline constexpr Property DN{"71EAC48EC5DE0", "DN", "neck diameter"};
inline constexpr Property GRADE{"729A919BF211A", "", "grade identification"};
inline constexpr Property LB{"71ED6AA478A3D", "LB", "body length"};
inline constexpr Property LF{"71DCD39338974", "LF", "functional length"};
inline constexpr Property LH{"", "LH", "head length"};
inline constexpr Property LN{"71EBC1E026769", "LN", "neck length"};
inline constexpr Property LU{"71EBB33490FDA", "LU", "usable length"};
inline constexpr Property OAL{"71D078EB7C086", "OAL", "overall length"};
inline constexpr Property OHX{"72C4A723AD619", "OHX", "overhang maximum"};
inline constexpr Property WF{"71CF29984CDA7", "WF", "functional width"};

// The shank.
inline constexpr Property B{"71CF298751FCF", "B", "shank width", Side::MACHINE};
inline constexpr Property CNSC{"71CF2985DCED3", "CNSC", "coolant entry style code", Side::MACHINE};
inline constexpr Property DCON{"71EBDBF5060E6", "DCON", "connection diameter", Side::MACHINE};
inline constexpr Property DCONMS{"", "DCONMS", "connection diameter machine side", Side::MACHINE};
inline constexpr Property DMM{"71CF29862B277", "DMM", "shank diameter", Side::MACHINE};
inline constexpr Property H{"71CF29883E014", "H", "shank height", Side::MACHINE};
inline constexpr Property LS{"71CF298870946", "LS", "shank length", Side::MACHINE};

// Limits of use.
inline constexpr Property RMPX{"71DF1538632D9", "RMPX", "ramping angle maximum"};
inline constexpr Property RPMX{"71DF153A691F2", "RPMX", "rotational speed maximum"};

// Features and operations. The types of tools are listed where they are mapped.
inline constexpr Class ADAPTIVE_ITEM{"", "adaptive item"};
inline constexpr Class BALL_NOSED_PROFILE{"71DD700BC8BE2", "ball nosed profile"};
inline constexpr Class BORING{"71DFF83D3B0A4", "boring"};
inline constexpr Class CUTTING_ITEM{"", "cutting item"};
inline constexpr Class GROOVING{"71DFF83E92592", "grooving"};
inline constexpr Class GROOVING_PROFILE{"71DD700BFD9B9", "grooving parting profile"};
inline constexpr Class PARTING{"71DFF83F56124", "parting"};
inline constexpr Class QUARTER_CIRCLE_PROFILE{"", "quarter circle profile"};
inline constexpr Class THREADING_EXTERNAL{"71DFF83FB8E3A", "threading external"};
inline constexpr Class THREADING_INTERNAL{"71DFF83FE65D6", "threading internal"};
inline constexpr Class THREADING_PROFILE{"71DD700C151B5", "threading profile"};
inline constexpr Class TURNING_EXTERNAL{"71DFF84041924", "turning external"};
inline constexpr Class TURNING_INTERNAL{"71DFF8404F82C", "turning internal"};

} // namespace Vorn::Iso13399
