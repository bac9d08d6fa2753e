-- The shop's PIX data, kept as the BR Code carries it: the key already in its
-- normal form, name and city without accents and cut to 25 and 15 characters.
ALTER TABLE cadempresa
  ADD COLUMN IF NOT EXISTS pixtipochave VARCHAR(10) NULL,
  ADD COLUMN IF NOT EXISTS pixchave VARCHAR(77) NULL,
  ADD COLUMN IF NOT EXISTS pixnome VARCHAR(25) NULL,
  ADD COLUMN IF NOT EXISTS pixcidade VARCHAR(15) NULL;
