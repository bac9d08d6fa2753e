INSERT INTO cadperfil (codperfil, perfil) VALUES (1, 'ADMINISTRADOR');
