#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An EPL2 checker of the tests, written apart from the engine: the grammar of every command, the form
// structure (a form begins with "N", holds text and bar-code lines, and is printed by "P"), and the
// number of labels.
namespace tavil::test {

struct TResultadoEpl2
{
    QStringList erros;
    int formularios = 0;
    int etiquetas = 0; // lines whose data begins with one of the codes given
};

// `codigos`: the product codes (a label's code line holds the code alone or followed by " - ");
// `linhasCodigoPorEtiqueta`: how many such lines one label holds.
TResultadoEpl2 ConfereEpl2(const QByteArray &arquivo, const QStringList &codigos,
                           int linhasCodigoPorEtiqueta);

} // namespace tavil::test
