#pragma once

// The lines from a tree item to its children, along one of four paths: a
// drop stem with a common bar (the default: out of the parent, along a bar
// at the stem coordinate, down into each child), straight diagonals,
// diagonals from a single stem point, or direct lines; NoPath draws nothing.
// The parent's connector gives the line out and the bar; each child's
// connector gives the line into that child.

#include "chartobjects/ChartGeometry.h"
#include "chartobjects/ChartObject.h"
#include "chartobjects/Line.h"
#include "chartobjects/TreeOrientation.h"

#include <vector>

class CChartDC;
class CStyleSet;
class CTreeItem;

class CConnector : public CChartObject
{
public:
    enum Path { NoPath = 0, DropStem = 1, Diagonals = 2, DiagonalStem = 3, Direct = 4 };

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    int GetPath() const { return m_path; }
    void SetPath(int p) { m_path = p; }
    CLine::CornerStyle GetCornerStyle() const { return m_cornerStyle; }
    void SetCornerStyle(CLine::CornerStyle s) { m_cornerStyle = s; }
    int GetCornerSize() const { return m_cornerSize; }
    void SetCornerSize(int twips) { m_cornerSize = twips; }
    int GetCornerSize(int resolution) const { return MulDiv(m_cornerSize, resolution, 1440); }
    CLine& LineOut() { return m_out; }
    const CLine& LineOut() const { return m_out; }
    CLine& LineCommon() { return m_common; }
    const CLine& LineCommon() const { return m_common; }
    CLine& LineIn() { return m_in; }
    const CLine& LineIn() const { return m_in; }

    // parents holds the one parent; children the sorted shown children.
    void Draw(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet, TreeOrientation orientation,
              int path, int stemCoordinate, const std::vector<CTreeItem*>& parents,
              const std::vector<CTreeItem*>& children) const;

private:
    void DrawDropStem(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet, bool horizontal, int stem,
                      const CTreeItem& parent, const std::vector<CTreeItem*>& children) const;
    void DrawDiagonals(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet, CChartPoint out,
                       const CChartRect& parentRect, const std::vector<CTreeItem*>& children) const;
    void DrawDiagonalStem(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet, CChartPoint out,
                          CChartPoint stemPoint, const CChartRect& parentRect,
                          const std::vector<CTreeItem*>& children) const;
    void DrawDirect(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet, bool horizontal,
                    CChartPoint out, const CChartRect& parentRect,
                    const std::vector<CTreeItem*>& children) const;

    int m_path = DropStem;
    CLine::CornerStyle m_cornerStyle = CLine::CornerStyle::RightAngle;
    int m_cornerSize = 60;
    CLine m_out;
    CLine m_common;
    CLine m_in;
};
