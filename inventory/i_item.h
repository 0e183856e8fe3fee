#pragma once
#include <string>

// A clue item of the inventory. Its found flag lives in the progress record,
// so finding it survives a restart.
class IItem {
public:
    virtual ~IItem() = default;
    virtual void Initialize() = 0;
    virtual std::string GetName() = 0;
    virtual void Found() = 0;
    virtual bool IsFound() = 0;
};
