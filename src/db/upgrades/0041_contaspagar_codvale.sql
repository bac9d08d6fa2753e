-- The payable booked when an advance is granted points back to its advance,
-- so that correcting the advance corrects that payable instead of adding one.
ALTER TABLE contaspagar ADD COLUMN IF NOT EXISTS codvale BIGINT NULL;
CREATE INDEX IF NOT EXISTS idx_contaspagar_codvale ON contaspagar (codvale);
