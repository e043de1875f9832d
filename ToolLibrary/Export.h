/*
 * Exports marked classes while the library is built, and imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#ifdef BUILDING_TOOLLIBRARY
#define TOOLLIBRARY_EXPORT Q_DECL_EXPORT
#else
#define TOOLLIBRARY_EXPORT Q_DECL_IMPORT
#endif
