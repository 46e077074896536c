#include "platform/tests/TestRunHome.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr char kTestFontFolder[] = "/usr/share/fonts/truetype/dejavu";

// Tests draw, measure and hit-test text: they see the fonts of a minimal
// Debian machine (DejaVu, from fonts-dejavu-core), whatever else this one
// has. The system's own rules stay (families, hinting, antialiasing); every
// font file outside DejaVu's folder is passed over, so that "Arial" is
// DejaVu Sans here too and not a metric twin with other pixels. fontconfig
// tests each folder on the way down as well, hence the folders above.
// Programs the tests start inherit the choice.
void FixTestFonts(const CTestRunHome& home)
{
    if (!QFile::exists(QStringLiteral("%1/DejaVuSans.ttf").arg(QLatin1String(kTestFontFolder)))) {
        std::fprintf(stderr, "DejaVu Sans is not installed (scripts/deps.sh installs fonts-dejavu-core): "
                             "the tests draw text in this machine's own fonts.\n");
        return;
    }
    const QString path = home.FilePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArrayLiteral("<?xml version=\"1.0\"?>\n"
                                 "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                 "<fontconfig>\n"
                                 "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                                 "  <selectfont>\n"
                                 "    <acceptfont>\n"
                                 "      <glob>/usr/share/fonts</glob>\n"
                                 "      <glob>/usr/share/fonts/truetype</glob>\n"
                                 "      <glob>") +
               kTestFontFolder + QByteArrayLiteral("</glob>\n      <glob>") + kTestFontFolder +
               QByteArrayLiteral("/*</glob>\n"
                                 "    </acceptfont>\n"
                                 "    <rejectfont><glob>*</glob></rejectfont>\n"
                                 "  </selectfont>\n"
                                 "</fontconfig>\n"));
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
}

} // namespace

// The test main of folders whose tests need widgets: one QApplication for
// the whole run, in a home of the run's own. Tests are headless: without a
// platform chosen (as when the build lists the tests) the offscreen
// platform is taken.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const CTestRunHome home(argv[0]);
    if (!home.IsValid()) {
        std::fprintf(stderr, "The run's own home could not be made in the temporary folder.\n");
        return 1;
    }
    FixTestFonts(home);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
