-- The shop's logo, kept in the company row as the picture file's bytes, so that
-- every workstation shows the same one whatever its folders.
ALTER TABLE cadempresa ADD COLUMN IF NOT EXISTS logo MEDIUMBLOB NULL;
