#pragma once
// A named element.
#include "platform/repository/IDObject.h"

class IMHyperLink;
class ITag;
class IStereotype;
class IProfile;

class INObject : public IDObject {
    QL_METACLASS(INObject)
public:
    std::string getName() const { return getAttr("name"); }
    void setName(std::string name) { setAttr(nameKey(), std::move(name)); }
    const std::string& name() const;                  // no copy; "" when unnamed
    std::string getDescription() const { return getAttr("description"); }
    // Owner names joined by "::" down to this element, without the project.
    std::string getFullPathName() const;
    // The same appended to out, without a temporary.
    void appendFullPathName(std::string& out) const;
    // Starts loading the owner chains of the elements (nulls skipped) with their names, all
    // chains level by level, so that path names read next do not wait on each owner in turn.
    static void prefetchPathNames(const IDObject* const* elements, std::size_t count);
    ITag* getLocalTag(std::string_view name) const;
    IStereotype* getStereotype() const;
    // The applied stereotype of that name, among all of the element's stereotypes; null when none.
    IStereotype* getStereotypeByName(std::string_view name) const;
    bool isNewTermElement() const;
    // The new-term stereotype's name when it has one, else the user class name.
    std::string getCalculatedUserClassName() const;
    // The value of the element's own tag of that name; empty when none.
    std::string getTagValue(std::string_view name) const;
    // The element's hyperlinks (its IMHyperLink aggregates) in model order.
    std::vector<IMHyperLink*> getHyperLinks() const;
    std::size_t getRECountHyperLinks() const { return linkAggregateCount(); }
    bool isREEmptyHyperLinks() const { return getRECountHyperLinks() == 0; }
    IStereotype* getNewTermStereotype() const;
    bool isUserChoiceElement() const;                 // attribute "isUserChoice" 1
    std::string GetAssociatedImage() const;           // attribute "associatedImage"; "" when none
    // The profiles of the element's project; a stereotype is relevant when no profile owns it or one of them does.
    std::vector<IProfile*> getRelevantProfiles() const;
    bool isStereotypeRelevant(const IStereotype* stereotype, const std::vector<IProfile*>& profiles) const;
    static IDObject* getObjectFromHandle(IProject* project, const IHandle& handle, bool createUnresolved);

    static AttrKey nameKey();
};
