#pragma once
#include <string>

// An accessory sub-slot (authored data asset): the key of the sub-slot in the hero's accessory and
// visibility maps and in the portrait's accessory images, and its drawing position among its
// siblings (0 at the back).
class SlotSO {
public:
    std::string ID;
    int Order = 0;
};
