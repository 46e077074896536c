/*
 * Shows the Tip of the Day and keeps its place in the tips file between runs. The constructor
 * builds the controls, opens the file through the reader, goes to the stored byte position and
 * reads one tip; Next Tip reads on from there, and the destructor stores the position reached.
 * ReadNextTip only fills m_tip and ShowTip copies it to the labels, so a change of tip needs both,
 * in that order. The startup choice is saved in accept alone, so leaving the dialog with Escape
 * keeps the old setting.
 */
#include "app/TipDialog.h"

#include "app/FeatureSeams.h"
#include "platform/InstalledHook.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace {

const QString kTipSection = QStringLiteral("Tip");
const QString kTipStartup = QStringLiteral("StartUp");
// A byte offset into the tips file, good only for the file whose modification time stands under
// TimeStamp.
const QString kTipFilePos = QStringLiteral("FilePos");
const QString kTipTimeStamp = QStringLiteral("TimeStamp");
constexpr qint64 kTipLineLength = 1000; // a line buffer's size, its end included
constexpr int kTipPictureWidth = 48;

bool IsSkippedTipLine(const QByteArray& line)
{
    // Only the first byte decides. An empty line still holds its line end here, which is why the
    // line-end characters are in the test; isEmpty comes first to guard line[0].
    return line.isEmpty() || line[0] == ' ' || line[0] == '\t' || line[0] == '\n' || line[0] == '\r' ||
           line[0] == ';';
}

// A light bulb on the shadow band, drawn: the dialog needs no image file.
void DrawTipPicture(QPainter& painter, const QRect& place)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bulb(place.left() + 10, place.top() + 4, 28, 28);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(255, 240, 120));
    painter.drawEllipse(bulb);
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(QRectF(bulb.center().x() - 6, bulb.bottom() - 2, 12, 10));
    painter.drawLine(QPointF(bulb.center().x() - 6, bulb.bottom() + 2),
                     QPointF(bulb.center().x() + 6, bulb.bottom() + 2));
    painter.restore();
}

CInstalledHook<TipDialogRunner> installedTipRunner;

} // namespace

TipDialogRunner* SetTipDialogRunner(TipDialogRunner* runner)
{
    return installedTipRunner.Install(runner);
}

bool IsTipOfTheDayShownAtStartup()
{
    // The setting is stored the other way round: 0 or no entry shows the tips, 1 hides them.
    return GetProfileInt(kTipSection, kTipStartup, 0) <= 0;
}

void ShowTipOfTheDay()
{
    CTipDlg dialog(QApplication::activeWindow());
    installedTipRunner.Call(&QDialog::exec, dialog);
}

void ShowTipOfTheDayAtStartup(QWidget* parent)
{
    // On the heap, as show returns at once: WA_DeleteOnClose frees the dialog when the user closes
    // it, and the branch that does not show it has to delete it itself.
    auto* dialog = new CTipDlg(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (dialog->ShowAtStartup())
        dialog->show();
    else
        delete dialog;
}

bool CTipsReader::Open(const QString& path)
{
    m_file.setFileName(path);
    // Opened without text mode, so positions are plain byte offsets and a line keeps its carriage
    // return, which ParseLine removes.
    return m_file.open(QIODevice::ReadOnly);
}

QString CTipsReader::TimeStamp() const
{
    const QDateTime modified = QFileInfo(m_file).lastModified();
    // The C locale keeps the text the same when the user's language changes; otherwise the stored
    // stamp would no longer match and the tips would start over.
    return QLocale::c().toString(modified, QStringLiteral("ddd MMM dd hh:mm:ss yyyy"));
}

bool CTipsReader::Seek(qint64 position)
{
    return position >= 0 && m_file.seek(position);
}

bool CTipsReader::Next(STip& tip)
{
    if (!m_file.isOpen())
        return false;
    // Going round once more than the file is long finds a tip line if there is
    // one; a file of blanks and comments ends the search there.
    bool wrapped = false;
    for (;;) {
        if (m_file.atEnd()) {
            // The first end of the file sends the search back to the start; a second one means
            // that every line was passed since then without a tip.
            if (wrapped || !m_file.seek(0))
                return false;
            wrapped = true;
            continue;
        }
        const QByteArray line = m_file.readLine(kTipLineLength);
        // An empty read short of the end makes no progress, so going on would loop for ever.
        if (line.isEmpty() && !m_file.atEnd())
            return false; // unreadable
        if (IsSkippedTipLine(line))
            continue;
        tip = ParseLine(QString::fromUtf8(line));
        return true;
    }
}

STip CTipsReader::ParseLine(const QString& line)
{
    QString text = line;
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    const QStringList fields = text.split(QLatin1Char('\t'));
    STip tip;
    // value() gives an empty string for a missing field, so a short line is fine. With | for a
    // tab, "Press F2||Keys|12 x" gives the text "Press F2", the default heading, the footer "Keys"
    // and topic 12.
    tip.text = fields.value(0);
    if (!fields.value(1).isEmpty())
        tip.heading = fields[1];
    tip.footer = fields.value(2);
    // The leading digits, as a decimal number.
    const QString topic = fields.value(3).trimmed();
    qsizetype digits = 0;
    while (digits < topic.size() && topic[digits].isDigit())
        ++digits;
    tip.topic = topic.left(digits).toInt();
    return tip;
}

QString CTipDlg::DefaultTipsPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tips.txt"));
}

CTipDlg::CTipDlg(QWidget* parent, const QString& tipsPath) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setObjectName(QStringLiteral("TipOfTheDay"));
    m_startup = GetProfileInt(kTipSection, kTipStartup, 0) <= 0;

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("TipArea"));
    // An empty widget that only holds the place; paintEvent draws the bulb there on the dialog
    // itself.
    m_picture = new QWidget(m_frame);
    m_picture->setFixedSize(kTipPictureWidth, 48);
    m_heading = new QLabel(m_frame);
    m_heading->setObjectName(QStringLiteral("TipHeading"));
    QFont headingFont(QStringLiteral("Arial"));
    headingFont.setPointSize(16);
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    m_text = new QLabel(m_frame);
    m_text->setObjectName(QStringLiteral("TipText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setMinimumSize(320, 110);
    m_footer = new QLabel(m_frame);
    m_footer->setObjectName(QStringLiteral("TipFooter"));
    m_footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The labels paint their own white ground and black text, so they match the white area of
    // paintEvent under any desktop colours.
    for (QLabel* label : {m_heading, m_text, m_footer}) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_heading);
    texts->addWidget(m_text, 1);
    texts->addWidget(m_footer);
    auto* area = new QHBoxLayout(m_frame);
    area->setContentsMargins(12, 12, 12, 12);
    area->setSpacing(16);
    area->addWidget(m_picture, 0, Qt::AlignTop);
    area->addLayout(texts, 1);

    m_startupBox = new QCheckBox(QStringLiteral("&Show Tip at Startup"), this);
    m_startupBox->setChecked(m_startup);
    m_more = new QPushButton(QStringLiteral("Tell Me &More"), this);
    m_next = new QPushButton(QStringLiteral("&Next Tip"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setDefault(true);
    connect(m_more, &QPushButton::clicked, this, [this] { OnTellMeMore(); });
    connect(m_next, &QPushButton::clicked, this, [this] { OnNextTip(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_startupBox);
    buttons->addStretch(1);
    buttons->addWidget(m_more);
    buttons->addWidget(m_next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame, 1);
    layout->addLayout(buttons);

    // A changed file starts again at its first tip.
    if (m_reader.Open(tipsPath.isEmpty() ? DefaultTipsPath() : tipsPath)) {
        const QString stamp = m_reader.TimeStamp();
        qint64 position = GetProfileInt(kTipSection, kTipFilePos, 0);
        // With another file the old offset could fall in the middle of a line. The first run has
        // no stored stamp and lands here too.
        if (stamp != GetProfileString(kTipSection, kTipTimeStamp)) {
            WriteProfileString(kTipSection, kTipTimeStamp, stamp);
            position = 0;
        }
        if (m_reader.Seek(position))
            ReadNextTip();
        else
            AfxMessageBox(QStringLiteral("Tips file is corrupt"), MB::OK | MB::ICONWARNING);
    } else {
        // The topic stays 0, so ShowTip turns Tell Me More off; Next Tip goes off below because
        // the reader is not open.
        m_tip.heading = QStringLiteral("Oops!");
        m_tip.text = QStringLiteral("File Not Found");
    }
    m_next->setEnabled(m_reader.IsOpen());
    ShowTip();
}

CTipDlg::~CTipDlg()
{
    // Without an open file there is no position to keep, and the stored one stays for the next
    // run.
    if (m_reader.IsOpen())
        WriteProfileInt(kTipSection, kTipFilePos, static_cast<int>(m_reader.Position()));
}

void CTipDlg::ReadNextTip()
{
    STip tip;
    if (m_reader.Next(tip)) {
        m_tip = tip;
        return;
    }
    // A file of nothing but blanks and comments.
    m_tip = STip{};
    m_tip.text = QStringLiteral("There are no tips in the tips file.");
}

void CTipDlg::OnNextTip()
{
    ReadNextTip();
    ShowTip();
}

void CTipDlg::OnTellMeMore()
{
    if (m_tip.topic != 0)
        ShowHelpTopic(m_tip.topic);
}

void CTipDlg::ShowTip()
{
    m_heading->setText(m_tip.heading);
    m_text->setText(m_tip.text);
    m_footer->setText(m_tip.footer);
    m_more->setEnabled(m_tip.topic != 0);
}

void CTipDlg::accept()
{
    WriteProfileInt(kTipSection, kTipStartup, m_startupBox->isChecked() ? 0 : 1);
    QDialog::accept();
}

void CTipDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QRect frame = m_frame->geometry();
    qDrawShadeRect(&painter, frame, palette(), true, 1); // the etched frame
    const QRect inside = frame.adjusted(6, 6, -6, -6);
    painter.fillRect(inside, Qt::white);
    const QRect picture(m_picture->mapTo(this, QPoint(0, 0)), m_picture->size());
    // Reaches from the white area's left edge to the picture's right edge. The area starts 6
    // pixels into the frame and the picture 12 (the layout's margin), so the band is 12 + 48 - 6 =
    // 54 wide.
    const QRect band(inside.left(), inside.top(), picture.left() + kTipPictureWidth - inside.left(),
                     inside.height());
    painter.fillRect(band, palette().color(QPalette::Dark));
    DrawTipPicture(painter, picture);
}
