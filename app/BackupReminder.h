#pragma once
// Whether the way out offers a backup.

// The last backup (a date key, 0 for none) is more than three days before today and the log
// holds a ride: a log without any has nothing worth a backup yet, so a first look at the program
// ends without the question. A log that cannot be read is offered a backup all the same.
bool BackupReminderWanted(int todayKey, int lastBackupKey);
