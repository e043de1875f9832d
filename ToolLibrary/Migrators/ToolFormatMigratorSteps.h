#pragma once

#include <QVariantMap>

// The steps of the migration chain. Each is named for the format version that it upgrades from, and changes the tool
// object in place. Stored files rely on what a step does: a change of the format is a new step, never an edit.

namespace Vorn::Tools {

/// Flattens "BMC", renames the insert angle and gives the per-revolution feeds of turning tools their own keys.
class ToolFormatMigratorV01 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Turns the default cutting data into a preset, and gives every preset a GUID.
class ToolFormatMigratorV02 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Moves the coolant from "post-process" into the presets.
class ToolFormatMigratorV03 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Gives a tool without "start-values" one default preset.
class ToolFormatMigratorV04 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Renames the holder's side and end angles; the trailing angle has the opposite sign of the end angle.
class ToolFormatMigratorV05 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Adds the defaults of "HAND", "live" and "turret".
class ToolFormatMigratorV06 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Derives the spindle speed, the cutting feed and the plunge feed that a preset leaves out.
class ToolFormatMigratorV07 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Lets a drill without a retract feed retract at its plunge feed.
class ToolFormatMigratorV08 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Switches the stepdown and the stepover of a milling preset on where it has them.
class ToolFormatMigratorV09 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Names nameless presets, writes their coolant in lower case and settles the kind of a tapered mill.
class ToolFormatMigratorV10 {
public:
    static void fixMap(QVariantMap& toolMap);

    /// True for a tool whose "start-values" is null. `fixMap` then has them created anew and runs the whole rest of
    /// the chain itself.
    static bool restartsChain(const QVariantMap& toolMap);
};

/// Adds the corner radii to the diameter of a dovetail mill. Not for the tools of a document.
class ToolFormatMigratorV11 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Switches the depth of cut of a general or boring turning preset on where it has one.
class ToolFormatMigratorV12 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Adds the opposite-edge flag to the setup of a grooving tool.
class ToolFormatMigratorV13 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// States that the size of a standard insert is its inscribed circle.
class ToolFormatMigratorV14 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Adds the cutting data of waterjets, laser cutters and plasma cutters to their presets.
class ToolFormatMigratorV16 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Adds the link and measure feeds to the presets of a probe.
class ToolFormatMigratorV17 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Makes a drilling preset say whether it feeds per revolution, and drops its feeds per minute when it does.
class ToolFormatMigratorV18 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Works out the gauge lengths of holders and of tool assemblies.
class ToolFormatMigratorV19 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Sets the transition feed of milling and hole-making presets to their cutting feed.
class ToolFormatMigratorV20 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Moves the thread pitch from the holder into the geometry, and describes the thread as an ISO one.
class ToolFormatMigratorV21 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Names the tip shape of a threading insert, and keeps only the dimension that belongs to it.
class ToolFormatMigratorV22 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Makes a preset without a material one for all materials.
class ToolFormatMigratorV24 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Lets a holder's gauge length follow its segments when it is their sum.
class ToolFormatMigratorV25 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Gives a mill the diameter of its shaft as its shoulder diameter.
class ToolFormatMigratorV26 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Switches off the hardness filter of every preset material.
class ToolFormatMigratorV27 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Replaces a compensation mode and a neutral hand that grooving and threading tools no longer have.
class ToolFormatMigratorV28 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Works out the shoulder diameter of a mill from the shape of its cutting part.
class ToolFormatMigratorV29 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Sets the ramp angle of every milling preset to two degrees.
class ToolFormatMigratorV30 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Gives a face mill its largest cutting diameter, or derives its cutting diameter from that.
class ToolFormatMigratorV32 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Gives a circle segment tool without a shoulder length its flute length.
class ToolFormatMigratorV33 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Stores the pitch limits of thread mills and threading inserts under "TPX" and "TPN".
class ToolFormatMigratorV34 {
public:
    static void fixMap(QVariantMap& toolMap);
};

/// Gives every thread mill pitch limits and a tip shape.
class ToolFormatMigratorV35 {
public:
    static void fixMap(QVariantMap& toolMap);
};

} // namespace Vorn::Tools
