#pragma once

// An empty record kept for scenes that name it.
class GGSprite {};
