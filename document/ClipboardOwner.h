#pragma once

#include "document/ClipboardFormats.h"

#include <QRect>

#include <array>
#include <vector>

class CClipboardSource;
class QIODevice;
class QPainter;
class QWidget;

// What a view gives the clipboard: which of the five standard formats it can
// write ("Csv", plain text, "Rich Text Format", "HTML Format", the picture),
// the writing itself, and the picture's drawing. A view derives one, sets the
// capability words of the formats it gives and makes a CClipboardSource with
// it for one copy or one drag.
//
// A capability word offers its format when kOffered is set; the views set
// kOfferedByView, kWrittenByView saying that the view itself (not a text
// field in it) is the writer.
// All words are 0 after construction, so the base offers nothing but the
// additional formats of its source, and writes nothing for those.
//
// Writers put UTF-8 bytes into the device and answer whether they wrote
// anything; "HTML Format" may carry its envelope (HtmlClipboardEnvelope.h).
class CClipboardOwner
{
public:
    static constexpr int kOffered = 1, kWrittenByView = 2;
    static constexpr int kOfferedByView = kOffered | kWrittenByView;

    CClipboardOwner() = default;
    // Sources made on this owner that are still alive (on the clipboard)
    // render nothing from then on.
    virtual ~CClipboardOwner();
    CClipboardOwner(const CClipboardOwner&) = delete;
    CClipboardOwner& operator=(const CClipboardOwner&) = delete;

    // The part of the window that the picture shows; the base gives the
    // window's client rectangle, or an empty one without a window.
    virtual QRect GetPictureRect() const;
    // The window the picture is drawn from; the base has none.
    virtual QWidget* GetWindow() const { return nullptr; }

    // The capability word of Csv, PlainText, RichText, Html or Picture (0 for
    // any other format, which the owner cannot offer by a word).
    int GetCapability(EClipboardFormat format) const;
    void SetCapability(EClipboardFormat format, int word);
    bool Offers(EClipboardFormat format) const { return (GetCapability(format) & kOffered) != 0; }

    // Draws the picture, in the coordinates of GetPictureRect, onto a white
    // page; the base draws nothing.
    virtual void DrawPicture(QPainter& painter);
    // Sets up the painter before the page is whitened (fonts, scaling).
    virtual void PrepareDC(QPainter& painter);

    virtual bool WriteCsv(QIODevice& file);
    virtual bool WriteRtf(QIODevice& file);
    virtual bool WriteHtml(QIODevice& file);
    virtual bool WriteText(QIODevice& file);
    // A format added to the source (AddFormat): "Task Data" and the like.
    virtual bool WriteFormat(EClipboardFormat format, QIODevice& file);

private:
    friend class CClipboardSource;

    std::array<int, 5> m_capabilities{};
    std::vector<CClipboardSource*> m_sources; // not owned: they tell us when they go
};
