/*
 * Hands the clock's current time to the backup service and, when Keep fails, queues a notice
 * holding its last error.
 */
#include "core/backup_keeping.h"

#include "core/data.h"
#include "engine/engine.h"
#include "text/txt.h"
#include "text/names.h"

void Keep_backup_generation() {
    engine::Backups& b = *engine::Sv().backups;
    if (!b.Keep(engine::Sv().clock->Now())) Data::notices.push_back(Txt::Fill_in(Txt::own[Own_text::store_failed].View(), {b.Last_error()}));
}
