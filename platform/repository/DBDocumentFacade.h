#pragma once
// The open document as the repository sees it; the program's document implements it and
// installs itself while it lives.
#include <cstdint>
#include <string>
#include <vector>

class IDObject;

class DBDocumentFacade {
public:
    virtual ~DBDocumentFacade()
    {
        if (documentRef() == this) documentRef() = nullptr;
    }

    static DBDocumentFacade* getDocument() { return documentRef(); }
    static void setDocument(DBDocumentFacade* document) { documentRef() = document; }

    virtual void requestModelRefresh(void* sender, std::uintptr_t hint, const std::vector<IDObject*>* objects,
                                     bool flag) = 0;
    virtual void requestObjectsRefresh(const std::vector<IDObject*>* objects, bool flag) = 0;
    virtual void flushModelRefresh() = 0;
    // The user class name of what a drawing-tool command creates ("" for other commands).
    virtual std::string getMetaClassNameForCommand(std::string& out, int commandId) = 0;

private:
    static DBDocumentFacade*& documentRef()
    {
        static DBDocumentFacade* document = nullptr;
        return document;
    }
};
