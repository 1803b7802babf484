# The build's settings, in one place. None of these values is ever logged or shown.
# Override any of them on the cmake command line (-DTOVRIK_SAVE_PASSWORD=...).
set(TOVRIK_VERSION "1.0.0" CACHE STRING "App version shown to players and stored in the save")
# PBKDF2 inputs of the save file: a 15-character password of lower-case letters and digits,
# and a 13-character salt whose UTF-8 form is 29 bytes.
set(TOVRIK_SAVE_PASSWORD "t0vr1keggdefend" CACHE STRING "Save-file password (PBKDF2 input)")
set(TOVRIK_SAVE_SALT "たまごをまもろう!SaLt" CACHE STRING "Save-file salt (PBKDF2 input)")
set(TOVRIK_SUPPORT_MAIL "support@tovrik.example" CACHE STRING "Support mail address")
# Where the desktop sends a player who agrees to review the game (the stores have their own flow).
set(TOVRIK_REVIEW_URL "https://tovrik.example/review" CACHE STRING "Project page opened for a review on the desktop")
set(TOVRIK_AD_UNIT_REWARD "local-reward-video" CACHE STRING "Rewarded video ad unit id")
