#pragma once
// An element that can be stored in a file of its own.
#include "platform/repository/INObject.h"

enum class FormatVersion;

class IUnit : public INObject {
    QL_METACLASS(IUnit)
public:
    bool isStub() const { return hasFlag(UnitFlags::NotLoaded); }
    void setStub(bool on) { setFlag(UnitFlags::NotLoaded, on); }
    bool isSaveUnit() const { return hasFlag(UnitFlags::SavedUnit); }
    void setSaveUnit(bool on) { setFlag(UnitFlags::SavedUnit, on); }

    // File name relative to the project folder ("" when not stored separately).
    const std::string& getFileName() const;
    void setFileName(std::string_view name);
    std::string getFullFileName() const;

    void doSetOwner(IDObject* newOwner);  // moves this unit under newOwner

    // Writes this unit's file (getFullFileName) in the given or the default format version; units
    // below it stored apart are listed, not written. False with a message on failure.
    bool qlxSave2File(std::string* error = nullptr);
    bool qlxSave2File(FormatVersion version, std::string* error = nullptr);
    // Writes this unit alone into path; its own file name stays and names it in its references.
    bool qlxSave2File(FormatVersion version, const std::string& path, std::string* error);

    // Whether loading a handle in this unit's project may create unresolved placeholders.
    static bool createURs();
    static void setCreateUR(bool on);

private:
    std::uint32_t m_fileName = 0;   // StringPool id: few distinct names, one per unit element
};
