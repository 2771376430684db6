#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

// The customer form's bindings of controls to the record's columns.
namespace tavil::backoffice::formulario_clientes {

enum TipoLigacao : int { kTexto, kData, kMoeda, kMinusculas };

} // namespace tavil::backoffice::formulario_clientes

namespace tavil::backoffice {

struct TFormCadClientes::Ligacao
{
    QLineEdit *edit;
    QString coluna;
    int tipo;
};

struct TFormCadClientes::LigacaoCombo
{
    QComboBox *combo;
    QString coluna;
};

} // namespace tavil::backoffice
