#pragma once

// Makes every language switch of the localization table keep the language on the device as the
// player's choice (the language the next run starts in) and store its name in the player's record
// (`currentLanguage`), saving the whole record. The game calls it once at start-up; the table lives
// in the platform layer and knows nothing of records or devices, hence this small bridge.
void BindLanguageToPlayerRecord();
