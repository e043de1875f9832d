#pragma once

#include "Host/Export.h"
#include "Host/NC/NCUnit.h"
#include "Host/NC/Tool3DGeometry.h"
#include "Host/NC/ToolOutline.h"
#include "Host/Utils/Matrix.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

enum class ToolTypeCategory {
    NONE = 0,
    ADAPTIVE_ITEM = 1,
    JET_CUTTER = 2,
    MILLING = 3,
    GENERAL_HOLE_MAKING = 4,
    BORING_HOLE_MAKING = 5,
    TURNING = 6,
    PROBING = 7,
    DEPOSITING = 8
};

/// The shape of a tool. Lengths are in the tool's unit and angles in degrees; a value that the tool's type has no use
/// for means nothing. The texts of the enumerations are listed in EnumTexts.cpp.
class HOST_EXPORT ToolGeometry {
public:
    enum Type : int {
        UNSPECIFIED = 0,
        DRILL = 1,
        CENTER_DRILL = 2,
        SPOT_DRILL = 3,
        CORE_DRILL = 4,
        FLAT_END_MILL = 5,
        BALL_END_MILL = 6,
        BULL_NOSE_END_MILL = 7,
        CHAMFER_MILL = 8,
        FACE_MILL = 9,
        SLOT_MILL = 10,
        RADIUS_MILL = 11,
        DOVETAIL_MILL = 12,
        TAPERED_MILL = 13,
        LOLLIPOP_MILL = 14,
        TAP_RIGHT_HAND = 15,
        TAP_LEFT_HAND = 16,
        REAMER = 17,
        BORING_BAR = 18,
        COUNTER_BORE = 19,
        COUNTER_SINK = 20,
        HOLDER = 21,
        TURNING_GENERAL = 22,
        TURNING_THREADING = 23,
        TURNING_GROOVING = 24,
        TURNING_BORING = 25,
        WATERJET = 29,
        LASER_CUTTER = 30,
        FORM_MILL = 33,
        PLASMA_CUTTER = 36,
        PROBE = 37,
        THREAD_MILL = 38,
        DEPOSITING_LASER_POWDER = 39,
        DEPOSITING_LASER_WIRE = 40,
        DEPOSITING_ELECTRIC_ARC_WIRE = 41,
        CIRCLE_SEGMENT_BARREL = 42,
        CIRCLE_SEGMENT_LENS = 43,
        CIRCLE_SEGMENT_OVAL = 44,
        CIRCLE_SEGMENT_TAPER = 45,
        CORNER_CHAMFER_END_MILL = 46,
        TOOL_BLOCK = 47,
        /// The range of numbers that are set aside for real tools.
        FIRST_TYPE = 1,
        LAST_TYPE = 48
    };

    enum TaperedType {
        TAPERED_BULL_NOSE,
        TAPERED_BALL
    };
    enum ThreadTipType {
        THREAD_TIP_FLAT = 0,
        THREAD_TIP_ROUND = 1,
        THREAD_TIP_POINT = 2
    };
    enum Hand {
        HAND_LEFT = 'L',
        HAND_NEUTRAL = 'N',
        HAND_RIGHT = 'R'
    };
    enum OrientationType {
        ORIENTATION_AXIAL,
        ORIENTATION_RADIAL,
        ORIENTATION_BOTH
    };

    enum CompensationMode {
        COMPENSATION_TIP = 0,
        COMPENSATION_TIP_TANGENT = 1,
        COMPENSATION_TIP_CENTER = 2,
        COMPENSATION_INSERT_CENTER = 3
    };

    /// The letters are the shapes of ISO 1832.
    enum InsertType {
        INSERT_CUSTOM = 0,
        INSERT_A,
        INSERT_B,
        INSERT_C,
        INSERT_D,
        INSERT_E,
        INSERT_H,
        INSERT_K,
        INSERT_L,
        INSERT_M,
        INSERT_O,
        INSERT_P,
        INSERT_R,
        INSERT_S,
        INSERT_T,
        INSERT_V,
        INSERT_W,
        INSERT_GROOVE_ROUND,
        INSERT_GROOVE_SQUARE,
        INSERT_THREAD_ISO_DOUBLE,
        INSERT_THREAD_ISO_TRIPLE,
        INSERT_THREAD_UTS_DOUBLE,
        INSERT_THREAD_UTS_TRIPLE
    };

    /// The two angles that alternate around an insert; the first is that of the cutting corner.
    struct InsertCorners {
        double first;
        double second;
    };

    /// The holder of a turning tool. The letters are the styles of ISO 5608.
    enum HolderType {
        HOLDER_NONE = 0,
        HOLDER_A,
        HOLDER_B,
        HOLDER_C,
        HOLDER_D,
        HOLDER_E,
        HOLDER_F,
        HOLDER_G,
        HOLDER_H,
        HOLDER_J,
        HOLDER_K,
        HOLDER_L,
        HOLDER_M,
        HOLDER_N,
        HOLDER_P,
        HOLDER_Q,
        HOLDER_R,
        HOLDER_S,
        HOLDER_T,
        HOLDER_U,
        HOLDER_V,
        HOLDER_W,
        HOLDER_Y,
        HOLDER_OFFSET_PROFILE,
        HOLDER_GROOVE_EXTERNAL = 26,
        HOLDER_GROOVE_INTERNAL = 27,
        HOLDER_GROOVE_FACE,
        HOLDER_THREAD_STRAIGHT,
        HOLDER_THREAD_OFFSET,
        HOLDER_THREAD_FACE,
        HOLDER_BORING_BAR_F,
        HOLDER_BORING_BAR_J,
        HOLDER_BORING_BAR_K,
        HOLDER_BORING_BAR_L,
        HOLDER_BORING_BAR_P,
        HOLDER_BORING_BAR_Q,
        HOLDER_BORING_BAR_S,
        HOLDER_BORING_BAR_U,
        HOLDER_BORING_BAR_W,
        HOLDER_BORING_BAR_Y,
        HOLDER_CUSTOM = 43
    };

    /// What only a turning tool has. Its inscribed circle, corner radius, overall length and thread are the tool's own
    /// `getDiameter`, `getCornerRadius`, `getOverallLength` and `getThread...`.
    struct HOST_EXPORT TurningToolParameterization {
        InsertType insertType = INSERT_C;
        char crossSection = 'T';
        char tolerance = 'M';
        /// How the insert's size is stated: "IC" by its inscribed circle, "CE" by its cutting edge.
        std::wstring sizeSpecificationMode = L"IC";
        double insertAngle = 0;
        double nonCuttingEdgeLength = 0;
        double thickness = 0;
        double reliefAngle = 0;
        double insertWidth = 0;
        double grooveWidth = 0;
        double headLength = 0;
        bool internalThread = false;

        HolderType holderType = HOLDER_NONE;
        bool sideCutting = true;
        bool endCutting = false;
        double leadingAngle = 0;
        /// Has the opposite sign of the parameter "tool_trailingAngle".
        double trailingAngle = 0;
        char clamping = 'D';
        Hand hand = HAND_RIGHT;
        double holderOverallLength = 0;
        double holderHeadLength = 0;
        double shankHeight = 0;
        double shankWidth = 0;
        double cuttingWidth = 0;
        bool roundShank = false;

        CompensationMode compensationMode = COMPENSATION_TIP_TANGENT;
        double angle = 0;
        double shaftAxisAngle = 0;
        bool grooveCompOppositeEdge = false;
        /// The placement of the tool block.
        Transform3D transform;

        static std::optional<Hand> getHandFromChar(char letter);
        static char getHandAsChar(Hand hand) { return static_cast<char>(hand); }
    };

    static std::string getToolTypeAsString(Type type);
    /// UNSPECIFIED for a text that names no type.
    static Type getToolTypeFromString(std::wstring_view text);
    static std::optional<Type> getToolTypeFromStringNoThrow(std::wstring_view text);
    static std::string getThreadTipTypeAsString(ThreadTipType type);

    static bool isMill(Type type);
    /// Every hole-making tool, the boring bar included.
    static bool isDrill(Type type);
    static bool isGeneralHoleMaking(Type type);
    static bool isBoringHoleMaking(Type type);
    static bool isTurning(Type type);
    static bool isJetCutter(Type type);
    static bool isDepositing(Type type);
    static bool isCircleSegmentTool(Type type);
    static bool isProbe(Type type) { return type == PROBE; }
    static bool isFormMill(Type type) { return type == FORM_MILL; }
    static bool isHolderOnly(Type type) { return type == HOLDER; }
    static bool isToolBlockOnly(Type type) { return type == TOOL_BLOCK; }

    static bool isCustomInsert(InsertType insert) { return insert == INSERT_CUSTOM; }
    /// The shape letter, or NUL for an insert that has none.
    static char insertTypeChar(InsertType insert);
    /// INSERT_CUSTOM for a character that is no shape letter.
    static InsertType insertTypeFromChar(wchar_t letter);
    /// Whether the insert has a shape letter that fixes the angle of its corner.
    static bool hasCuttingCorner(InsertType insert) { return insertTypeChar(insert) != '\0' && insert != INSERT_R; }
    /// Those of a square for an insert that is round or has no letter.
    static InsertCorners insertTypeCorners(InsertType insert);
    /// The length of the cutting edge over the diameter of the inscribed circle; 1 for an insert without a letter.
    static double insertTypeCuttingLengthToICFactor(InsertType insert);
    /// The same for a rhombus with this corner angle; 1 for an angle that makes no rhombus.
    static double insertDiamondInsertCuttingLengthToICFactor(double insertAngle);
    /// Whichever of the two applies: only a custom insert goes by its angle.
    static double insertCuttingLengthToICFactor(InsertType insert, double insertAngle);
    static bool isInsertValidForType(InsertType insert, Type type);
    /// Whether the holder is made for that kind of tool, and its style leaves room for the insert's corner.
    static bool doesSupportHolder(Type type, InsertType insert, HolderType holder);

    Type getType() const { return m_type; }
    void setType(Type type) { m_type = type; }
    NCUnit::Unit getUnit() const { return m_unit; }
    /// Converts nothing; see `ToolSpecification::convertToUnit`.
    void setUnit(NCUnit::Unit unit) { m_unit = unit; }
    bool isCircleSegment() const { return isCircleSegmentTool(m_type); }

    double getDiameter() const { return m_diameter; }
    void setCutterDiameter(double diameter) { m_diameter = diameter; }
    double getMaximumCutterDiameter() const { return m_maximumCutterDiameter; }
    double getTipDiameter() const { return m_tipDiameter; }
    double getTipOffset() const { return m_tipOffset; }
    double getTipLength() const { return m_tipLength; }
    /// The whole angle of a drill's point.
    double getTipAngle() const { return m_tipAngle; }
    /// The angle between flank and axis; of a center drill, the whole angle of its countersink.
    double getTaperAngle() const { return m_taperAngle; }
    TaperedType getTaperedType() const { return m_taperedType; }
    double getCornerRadius() const { return m_cornerRadius; }
    double getUpperRadius() const { return m_upperRadius; }
    double getLowerRadius() const { return m_lowerRadius; }
    double getProfileRadius() const { return m_profileRadius; }
    double getAxialDistance() const { return m_axialDistance; }
    double getChamferWidth() const { return m_chamferWidth; }
    /// The chamfer's angle as the two components (a, b) of its direction: the angle is atan2(a, b), so any
    /// multiple of (sine, cosine) gives the same angle, and an angle needs no range of its own.
    struct AngleComponents {
        double a = 0;
        double b = 1;
    };
    AngleComponents getChamferAngle() const { return m_chamferAngle; }
    void setChamferAngle(AngleComponents angle);
    /// The degrees that the chamfer's angle was given in, within [0, 360): a sine and a cosine lose the last digits of
    /// an angle, and these give it back as it was stored. None once the angle was given as components.
    std::optional<double> getChamferDegrees() const { return m_chamferDegrees; }
    /// Those degrees, or those of the components where none were given.
    double chamferDegrees() const { return m_chamferDegrees.value_or(degrees(m_chamferAngle)); }
    /// Any number of degrees, which are taken within [0, 360).
    void setChamferDegrees(double degrees);
    /// The components of an angle in degrees, and back: degrees in [0, 360).
    static AngleComponents angleComponents(double degrees);
    static double degrees(AngleComponents angle);
    double getFluteLength() const { return m_fluteLength; }
    double getShoulderLength() const { return m_shoulderLength; }
    double getShoulderDiameter() const { return m_shoulderDiameter; }
    double getShaftDiameter() const { return m_shaftDiameter; }
    /// The length below the holder.
    double getBodyLength() const { return m_bodyLength; }
    double getOverallLength() const { return m_overallLength; }
    double getAssemblyGaugeLength() const { return m_assemblyGaugeLength; }
    unsigned getNumberOfFlutes() const { return m_numberOfFlutes; }
    unsigned getNumberOfTeeth() const { return m_numberOfTeeth; }
    bool isClockwise() const { return m_clockwise; }
    bool hasCoolantSupport() const { return m_coolantSupport; }

    double getThreadPitch() const { return m_threadPitch; }
    double getMinimumThreadPitch() const { return m_minimumThreadPitch; }
    double getMaximumThreadPitch() const { return m_maximumThreadPitch; }
    double getThreadProfileAngle() const { return m_threadProfileAngle; }
    ThreadTipType getThreadTipType() const { return m_threadTipType; }
    double getThreadTipWidth() const { return m_threadTipWidth; }
    double getThreadTipRadius() const { return m_threadTipRadius; }

    double getKerfWidth() const { return m_kerfWidth; }
    double getNozzleDiameter() const { return m_nozzleDiameter; }
    double getHeadClearance() const { return m_headClearance; }

    const ToolProfile& getCustomCutter() const { return m_customCutter; }
    void setCustomCutter(ToolProfile profile) { m_customCutter = std::move(profile); }

    bool hasShaft() const { return !m_shaft.empty(); }
    /// The outline starts at `getShaftDiameter`.
    const std::vector<ToolSection>& getShaftSections() const { return m_shaft; }
    void setShaft(std::vector<ToolSection> sections) { m_shaft = std::move(sections); }
    void removeShaft() { m_shaft.clear(); }

    /// False for a turning tool, whose holder is part of its parameterization.
    bool hasHolder() const;
    /// The outline starts at `getHolderDiameter`.
    const std::vector<ToolSection>& getHolderSections() const { return m_holder; }
    double getHolderDiameter() const { return m_holderDiameter; }
    double getHolderGaugeLength() const { return m_holderGaugeLength; }
    /// An outline attaches the holder. A jump at its start becomes the holder's diameter.
    void setHolder(std::vector<ToolSection> sections);
    void attachHolder() { m_holderAttached = true; }
    /// Takes the outline away, and leaves what parameters say of the holder.
    void removeHolder();

    const TurningToolParameterization& getTurningParameterization() const { return m_turning; }
    void setTurningParameterization(TurningToolParameterization turning) { m_turning = std::move(turning); }

    /// Of a tool block, or of the block that a turning tool sits in.
    OrientationType getOrientationType() const { return m_orientationType; }
    const std::wstring& getMachineSideConnection() const { return m_machineSideConnection; }
    int getNumberOfAttachmentPoints() const { return m_numberOfAttachmentPoints; }
    int getNumberOfToolAttachmentPoints() const { return m_numberOfToolAttachmentPoints; }
    /// A nominal size, the same in both units.
    double getAdaptiveItemSize() const { return m_adaptiveItemSize; }

    /// The tool's 3D geometry, placeholder or loaded; null for none. The nested one is that of the attached tool block.
    const std::shared_ptr<const Tool3DGeometryBase>& getRaw3DGeometry() const { return m_geometry; }
    const std::shared_ptr<const Tool3DGeometryBase>& getRawNested3DGeometry() const { return m_nestedGeometry; }
    void set3DGeometry(std::shared_ptr<const Tool3DGeometryBase> geometry) { m_geometry = std::move(geometry); }
    void setNested3DGeometry(std::shared_ptr<const Tool3DGeometryBase> geometry);
    /// Each is null unless the geometry is of that kind.
    std::shared_ptr<const ToolPlaceholder3DGeometry> getPlaceholder3DGeometry() const;
    std::shared_ptr<const ToolQELGeometry> getLoaded3DGeometry() const;
    std::shared_ptr<const ToolQELGeometry> getLoadedNested3DGeometry() const;

protected:
    /// Converts the lengths that no parameter describes: outlines, profile and placement.
    void convertOutlines(NCUnit::Unit from, NCUnit::Unit to);
    /// Compares what no parameter describes: outlines, profile, placement and the ids of the 3D geometries.
    bool hasSameOutlines(const ToolGeometry& other) const;

    Type m_type = UNSPECIFIED;
    NCUnit::Unit m_unit = NCUnit::MILLIMETERS;

    double m_diameter = 0;
    double m_maximumCutterDiameter = 0;
    double m_tipDiameter = 0;
    double m_tipOffset = 0;
    double m_tipLength = 0;
    double m_tipAngle = 0;
    double m_taperAngle = 0;
    TaperedType m_taperedType = TAPERED_BULL_NOSE;
    double m_cornerRadius = 0;
    double m_upperRadius = 0;
    double m_lowerRadius = 0;
    double m_profileRadius = 0;
    double m_axialDistance = 0;
    double m_chamferWidth = 0;
    AngleComponents m_chamferAngle;
    std::optional<double> m_chamferDegrees;
    double m_fluteLength = 0;
    double m_shoulderLength = 0;
    double m_shoulderDiameter = 0;
    double m_shaftDiameter = 0;
    double m_bodyLength = 0;
    double m_overallLength = 0;
    double m_assemblyGaugeLength = 0;
    unsigned m_numberOfFlutes = 1;
    unsigned m_numberOfTeeth = 1;
    bool m_clockwise = true;
    bool m_coolantSupport = false;

    double m_threadPitch = 0;
    double m_minimumThreadPitch = 0;
    double m_maximumThreadPitch = 0;
    double m_threadProfileAngle = 0;
    ThreadTipType m_threadTipType = THREAD_TIP_POINT;
    double m_threadTipWidth = 0;
    double m_threadTipRadius = 0;

    double m_kerfWidth = 0;
    double m_nozzleDiameter = 0;
    double m_headClearance = 0;

    bool m_holderAttached = false;
    double m_holderGaugeLength = 0;
    TurningToolParameterization m_turning;

    OrientationType m_orientationType = ORIENTATION_AXIAL;
    std::wstring m_machineSideConnection;
    int m_numberOfAttachmentPoints = 1;
    int m_numberOfToolAttachmentPoints = 1;
    double m_adaptiveItemSize = 0;

private:
    ToolProfile m_customCutter;
    std::vector<ToolSection> m_shaft;
    std::vector<ToolSection> m_holder;
    double m_holderDiameter = 0;
    std::shared_ptr<const Tool3DGeometryBase> m_geometry;
    std::shared_ptr<const Tool3DGeometryBase> m_nestedGeometry;
};

using TurningToolParameterization = ToolGeometry::TurningToolParameterization;

HOST_EXPORT ToolTypeCategory getToolTypeCategory(ToolGeometry::Type type);

} // namespace Vorn
