#pragma once
// The running application as the family's libraries see it. The program's environment object
// derives from this; constructing it installs it, destroying it uninstalls it.
class ISelectionInterface;
class IEnvironmentGUIInterface_Classic;
class IEditorIDEInterface;

class IAbsEnvironmentInterface {
public:
    enum EnvironmentType { ZeltaVineEnvironment = 2, ModellingToolEnvironment = 8 };

    explicit IAbsEnvironmentInterface(int environmentType) : m_type(environmentType) { instanceRef() = this; }
    virtual ~IAbsEnvironmentInterface()
    {
        if (instanceRef() == this) instanceRef() = nullptr;
    }
    IAbsEnvironmentInterface(const IAbsEnvironmentInterface&) = delete;
    IAbsEnvironmentInterface& operator=(const IAbsEnvironmentInterface&) = delete;

    static IAbsEnvironmentInterface* Instance() { return instanceRef(); }
    static bool isCurrentEnvironmentType(int type) { return instanceRef() && instanceRef()->m_type == type; }
    int getEnvironmentType() const { return m_type; }

    // The sub-interfaces of the installed environment (null when none is installed or it has none).
    static ISelectionInterface* CurrentSelectionInterface() { return instanceRef() ? instanceRef()->selection() : nullptr; }
    static IEnvironmentGUIInterface_Classic* CurrentEnvironmentGUIInterface()
    {
        return instanceRef() ? instanceRef()->gui() : nullptr;
    }
    static IEditorIDEInterface* CurrentEditorIDEInterface() { return instanceRef() ? instanceRef()->editor() : nullptr; }

protected:
    virtual ISelectionInterface* selection() { return nullptr; }
    virtual IEnvironmentGUIInterface_Classic* gui() { return nullptr; }
    virtual IEditorIDEInterface* editor() { return nullptr; }

private:
    static IAbsEnvironmentInterface*& instanceRef()
    {
        static IAbsEnvironmentInterface* instance = nullptr;
        return instance;
    }
    int m_type;
};
