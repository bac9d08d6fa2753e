-- placeholder: replaced by the full schema
CREATE TABLE cadperfil (
  codperfil INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  perfil VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE recibo (
  codrecibo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  valor DECIMAL(15,2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE reciboitens (
  codreciboitem INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
