/*
 * Pairs each public static operation with a protected pure virtual do... method of the same
 * parameters. Engine code calls the static half with no instance at hand, and the implementing
 * layer derives from the class and overrides the virtual half. A new operation therefore needs
 * three pieces: the static declaration, its forwarder with an answer for the uninstalled case, and
 * the virtual.
 */
#pragma once
// The engine's access to graphic items. One process-wide instance, installed by the diagram
// layer; the static forwarders give neutral answers while none is installed, so the engine
// runs without graphics.
#include <string>

class IDObject;
class IZVCmpObject;
class IZVTreeNode;

// Abstract, so it takes a derived class that overrides every do... method to install anything.
// Copying is deleted because the installed instance is known by its address, and a copy would not
// register itself.
class IZVCGIFacade {
public:
    // Registration happens in the base constructor, so forwarders already reach the object while
    // the derived constructor is still running. A derived class should not trigger them before its
    // members are ready.
    IZVCGIFacade();   // becomes the instance (replacing an earlier one)
    // Runs after the derived destructor, so the facade stays installed while the derived part is
    // being torn down.
    virtual ~IZVCGIFacade();
    IZVCGIFacade(const IZVCGIFacade&) = delete;
    IZVCGIFacade& operator=(const IZVCGIFacade&) = delete;

    // Null while no facade is installed. The caller gets a borrowed pointer that ends with the
    // facade's life and must not be deleted.
    static IZVCGIFacade* instance();

    static void alignLifelines(IZVTreeNode* sequenceDiagramNode);
    static bool sameCompartmentName(IDObject* a, IDObject* b);
    static void setModelObject(IDObject* item, IDObject* element);
    static bool isMergeableGraphic(IDObject* object);
    static void getMessageExecutions(IDObject* message, bool wantSource, IDObject*& sourceExec,
                                     IDObject*& targetExec, bool wantTarget, IDObject*& sourceGraphic,
                                     IDObject*& targetGraphic);
    // Null is a possible result, at least whenever no facade is installed, so callers check it
    // before using the clone.
    static IDObject* cloneGraphicIntoMergedChart(const IZVCmpObject& item);
    static void deleteGraphic(IDObject* item);
    static void syncSequenceChartIds(IDObject* first, IDObject* second, IDObject* third);
    static IDObject* getModelObject(IDObject* item);
    static void getGraphicName(std::string& out, IDObject* object);
    static IDObject* findStateChartGraphic(IDObject* statechartDiagram);
    static void getGraphicDescription(std::string& out, IDObject* item);
    static bool haveSameCompareNode(IDObject* a, IDObject* b);
    static bool hasNoModelObject(IDObject* object);
    static bool isGraphic(IDObject* object);
    static bool isComparableGraphic(IDObject* object);
    static bool isTransitionGraphic(IDObject* object);

protected:
    // Reached through the forwarders, which have already checked that an instance exists. They
    // pass pointer arguments on unchecked, so an implementation has to expect null wherever a
    // caller may supply it.
    virtual void doAlignLifelines(IZVTreeNode* sequenceDiagramNode) = 0;
    virtual bool doSameCompartmentName(IDObject* a, IDObject* b) = 0;
    virtual void doSetModelObject(IDObject* item, IDObject* element) = 0;
    virtual bool doIsMergeableGraphic(IDObject* object) = 0;
    virtual void doGetMessageExecutions(IDObject* message, bool wantSource, IDObject*& sourceExec,
                                        IDObject*& targetExec, bool wantTarget, IDObject*& sourceGraphic,
                                        IDObject*& targetGraphic) = 0;
    virtual IDObject* doCloneGraphicIntoMergedChart(const IZVCmpObject& item) = 0;
    virtual void doDeleteGraphic(IDObject* item) = 0;
    virtual void doSyncSequenceChartIds(IDObject* first, IDObject* second, IDObject* third) = 0;
    virtual IDObject* doGetModelObject(IDObject* item) = 0;
    virtual void doGetGraphicName(std::string& out, IDObject* object) = 0;
    virtual IDObject* doFindStateChartGraphic(IDObject* statechartDiagram) = 0;
    virtual void doGetGraphicDescription(std::string& out, IDObject* item) = 0;
    virtual bool doHaveSameCompareNode(IDObject* a, IDObject* b) = 0;
    virtual bool doHasNoModelObject(IDObject* object) = 0;
    virtual bool doIsGraphic(IDObject* object) = 0;
    virtual bool doIsComparableGraphic(IDObject* object) = 0;
    virtual bool doIsTransitionGraphic(IDObject* object) = 0;
};
