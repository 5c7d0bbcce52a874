#pragma once
// Before the commit that follows a catch-up, the store's committed state (the
// estate as the player left it) is kept as a backup generation; a failure
// leaves a notice and never stops the save.
void Keep_backup_generation();
