-- how many backups the backup folder keeps (0: all of them)
ALTER TABLE cadparametos ADD COLUMN IF NOT EXISTS backupsguardados INT NOT NULL DEFAULT 0;
