#pragma once
// An id index kept for one side of a merge; one of them may be installed as the active one
// while that side's elements are handled.
#include "platform/repository/QlIdManager.h"

class ATMQlIdManager : public QlIdManager {
public:
    ~ATMQlIdManager();
    // Installs manager as the active one (null uninstalls); the caller keeps ownership.
    static void setATMQlIdManager(ATMQlIdManager* manager);
    static ATMQlIdManager* getATMQlIdManager();
};
