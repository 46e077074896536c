#pragma once

#include <QString>

#include <cstdint>

// The version information of the program: its numbers and the standard
// version texts. Programs here carry no version resource, so the program's
// own information comes from constants of its build; other files have none.
class CFileVersionInfo
{
public:
    CFileVersionInfo() { Reset(); }
    virtual ~CFileVersionInfo() = default;
    CFileVersionInfo(const CFileVersionInfo&) = default;
    CFileVersionInfo& operator=(const CFileVersionInfo&) = default;

    // The program's own information (a module handle other than none has no
    // meaning here). Always true.
    bool Create();
    // The information of a file: true for the program's own file, false
    // (with everything empty) for any other.
    bool CreateFromFile(const QString& path);
    // Clears the numbers and empties the texts.
    virtual void Reset();

    const QString& GetProductVersion() const { return productVersion; }

    // The fixed information: file and product versions as two 32-bit halves
    // (major << 16 | minor, build << 16 | revision).
    std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
    std::uint32_t productVersionMS = 0, productVersionLS = 0;

    QString companyName, fileDescription, fileVersion, internalName, legalCopyright, originalFileName,
        productName, productVersion, comments, legalTrademarks, privateBuild, specialBuild;
};

// The version line of the About box: "Tessival Version 0.1", with
// "   (" + the file version + ")" when there is one.
QString AboutVersionLine(const CFileVersionInfo& info, bool readable);
