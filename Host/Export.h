#pragma once

#include <QtGlobal>

#ifdef BUILDING_HOST
#define HOST_EXPORT Q_DECL_EXPORT
#else
#define HOST_EXPORT Q_DECL_IMPORT
#endif
