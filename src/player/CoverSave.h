#pragma once
#include "common/Global.h"
#include <string>

// The hand-over of a scene change into or out of a story: the scene asked for and the scene prefix of
// the story whose loading art is wanted. Written by every story-road request, read by the loading
// scene; nothing clears it.
struct CoverSave {
    static inline common::Global<std::string> Scene;
    static inline common::Global<std::string> Cover;
    // An energy amount handed between scenes. Nothing sets it, so it stays 0.
    static inline common::Global<int> Coint = 0;
};
