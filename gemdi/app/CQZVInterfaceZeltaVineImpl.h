#pragma once
// The program's side of a model-server save: a small property map and file operations the
// repository calls while it writes a result for the model server.
#include <memory>
#include <string>

#include "platform/repository/IQZVInterface.h"

class IProject;

class CQZVInterfaceZeltaVineImpl : public IQZVInterface {
public:
    // resultFolder: the folder of the result being written (the controlled files go below it).
    explicit CQZVInterfaceZeltaVineImpl(std::string resultFolder = {});

    void setUsePseudoDocuments(bool use);
    void setProperty(const std::string& key, const std::string& value) { m_properties[key] = value; }

    // True for every name.
    bool invoke(const std::string& name) override;
    // "getContextProperties" (any case): the properties and "resourceUrl"; else false.
    bool invokeGetMap(const std::string& name, StringMap& out) override;
    // "saveResourceToServer", "SaveControlledFile" (any case) and "getVNBoolProperty" (exact case).
    bool invokeBool(const std::string& name, const std::vector<std::string>& args) override;
    void notify3() override {}
    int invokeString4(const std::string&) override { return 0; }
    void notify5() override {}
    bool query6() override { return false; }
    void notify7() override {}
    bool query8() override { return false; }
    bool query9() override { return true; }
    int query10() override { return 0; }
    void notify11() override {}

    // The model server's address from the settings plus "/vn/models/$GUID" ($GUID as it stands).
    static std::string ResourceUrl();
    // A name from the caller that names one file: not empty, not "." or "..", no separator.
    static bool IsSingleFileName(const std::string& name);

private:
    bool saveResourceToServer(const std::vector<std::string>& args);
    bool saveControlledFile(const std::vector<std::string>& args);

    std::string m_directory;
    bool m_usePseudoDocuments = false;
    StringMap m_properties;
};

// Installs the program's model-server interface for one server save (with an active project only)
// and removes it again.
class CSaveToVeriMonServer {
public:
    CSaveToVeriMonServer(bool server, bool pseudoDocuments, const std::string& resultFolder = {});
    ~CSaveToVeriMonServer();
    CSaveToVeriMonServer(const CSaveToVeriMonServer&) = delete;
    CSaveToVeriMonServer& operator=(const CSaveToVeriMonServer&) = delete;

    CQZVInterfaceZeltaVineImpl* GetInterface() const { return m_interface.get(); }

private:
    IProject* m_project = nullptr;
    std::unique_ptr<CQZVInterfaceZeltaVineImpl> m_interface;
    bool m_pseudoDocuments;
};
