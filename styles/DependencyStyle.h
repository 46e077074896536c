#pragma once

#include "styles/LineStyle.h"
#include "styles/StyleObject.h"
#include "styles/TextFont.h"

#include <QStringView>

#include <array>
#include <cstddef>

class CXmlReader;
class CXmlWriter;

// How the network chart routes, colours and labels its dependency lines:
// "complex" routing with "diagonal" corners and labels showing type and
// lag ("FS+2d"), critical links red, others blue. Element "dependencies"
// with two "line" children, "critical" and "noncritical". The layout
// engine reads it while routing lines.
class CDependencyStyle : public CStyleObject
{
public:
    enum Attr {
        Path,
        CornerStyle,
        ChannelStyle,
        ColorRule,
        Label,
        Hidden,
        HiddenField,
        Limit,
        LimitCount,
        FontColor,
        FillColor,
        EdgeColor,
        HiddenFontColor,
        AttrCount
    };
    enum Routing { Diagonal, Simple, Complex };
    // Where a line takes its colour (ColorRule): the line style's own, or
    // a box of the predecessor or of the successor (the same four parts of
    // each, in the same order).
    enum LineColorRule {
        StyleColor,
        PredecessorBorder,
        PredecessorFill,
        PredecessorEdgeFill,
        PredecessorShadow,
        SuccessorBorder,
        SuccessorFill,
        SuccessorEdgeFill,
        SuccessorShadow
    };
    // What a line's label shows (Label): nothing, the link type and lag,
    // the lag alone, or a field of the predecessor (ID, Unique ID, VOK) with
    // type and lag or with the lag alone.
    enum LineLabel {
        NoLabel,
        TypeAndLag,
        LagAlone,
        PredecessorId,
        PredecessorIdWithoutType,
        PredecessorUniqueId,
        PredecessorUniqueIdWithoutType,
        PredecessorVok,
        PredecessorVokWithoutType
    };
    enum Line { Critical, Noncritical, LineCount };
    static const CRuntimeClass kRuntimeClass;

    CDependencyStyle();
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }
    void SetDefaults() override;
    bool IsEqual(const CStyleObject& other) const override { return IsEqualSame(*this, other); }
    bool operator==(const CDependencyStyle& other) const;
    QStringView ElementName() const override { return u"dependencies"; }

    int Value(int index) const { return m_values[static_cast<std::size_t>(index)]; }
    void SetValue(int index, int value) { m_values[static_cast<std::size_t>(index)] = value; }
    CTextFont& Font() { return m_font; }
    const CTextFont& Font() const { return m_font; }
    CLineStyle& GetLine(Line line) { return m_lines[line]; }
    const CLineStyle& GetLine(Line line) const { return m_lines[line]; }

    // The largest size among the four arrow heads that are drawn; 0 when
    // none is.
    int GetMaxArrowSize() const;
    // The routing step for a length: a ninth of it for "complex" routing,
    // a fourteenth for "simple", a 28th otherwise, rounded toward zero.
    int GetChannelSpacing(int length) const;

    // Whole without base; else only what differs from base, and nothing at
    // all when nothing does.
    bool WriteXml(CXmlWriter& writer, QStringView id = {}, const CDependencyStyle* base = nullptr) const;
    void Begin(CXmlReader& reader) override;
    // The "line" children by "id"; any other id, or none, is skipped.
    void OnStartElement(CXmlReader& reader, QStringView name) override;

private:
    std::array<int, AttrCount> m_values;
    CTextFont m_font;
    std::array<CLineStyle, LineCount> m_lines;
};
