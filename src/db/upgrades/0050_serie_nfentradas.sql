-- Electronic invoices carry series of up to three digits ("1", "10", "890").
-- Widening keeps every value already stored; running it again changes nothing.
ALTER TABLE nfentradas MODIFY COLUMN serie VARCHAR(3);
ALTER TABLE nfentradasitens MODIFY COLUMN serie VARCHAR(3);
