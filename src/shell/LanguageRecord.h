#pragma once

// Makes every language switch of the localization table store the language name in the player's
// record (`currentLanguage`) and save the whole record. The game calls it once at start-up; the
// table lives in the platform layer and knows nothing of records, hence this small bridge.
void BindLanguageToPlayerRecord();
