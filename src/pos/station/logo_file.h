#pragma once

#include <QString>

// The presentation logo of the sale screen: a picture copied into the program folder under its own name.
namespace tavil::pos {

// The station file's value after the logo was removed.
inline const QString kSemLogoFiscal = QStringLiteral("sem logo fiscal");

enum class TCopiaLogo {
    Copiada,      // the picture is in the program folder under its name
    NaoImagem,    // not a bmp, jpg, jpeg or png picture (by its name and its content)
    NomeOcupado,  // another file of that name is already in the program folder
    FalhaCopia,   // the copy could not be written
};

// Copies `origem` into `pastaPrograma` under its own name. A file of that name already there is replaced
// only when it is the current logo (`logoAtual`, a name in that folder) or holds the same bytes; no other
// file is ever replaced. The picture already in the folder is taken as it is. `nome` gets the file name.
TCopiaLogo CopiaLogo(const QString &origem, const QString &pastaPrograma, const QString &logoAtual,
                     QString *nome);

// The message of a refusal.
QString MensagemCopiaLogo(TCopiaLogo resultado);

} // namespace tavil::pos
