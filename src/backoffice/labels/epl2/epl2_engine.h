#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "backoffice/labels/epl2/epl2_table.h"
#include "backoffice/labels/epl2/epl2_values.h"

// The EPL2 engine: one file of commands, one per line, label after label, from a model's layout table.
namespace tavil::backoffice::labels {

// Data inside a quoted field: `"` is written `\"` and `\` `\\` (as EPL2 reads them); every other
// character stays.
QString EscapaCampoEpl2(const QString &dado);

// Checks the options the layout reads before anything is written: the margin a whole number of dots, the
// top offset a whole number, neither of them making a coordinate negative, and (with "Imprimir parcelamento")
// the interest and instalments numbers. Raises EEtiqueta naming the option.
void ConfereOpcoesLayout(const TLayoutEtiqueta &layout, const TOpcoesImpressao &opcoes);

// The file's bytes (Windows-1252, a character it lacks written "?", CR LF after every line, no byte-order
// mark): the lines once at the start, then the forms. A product's labels run on from position to
// position and form to form; a product with a count below 1 gets none, and the end of the list or such a
// product closes the form with its later positions empty. The run starts at `primeiro`.
// `produtoConcluido` is called when the run leaves a product it printed. Raises EEtiqueta (a value that
// does not convert) before returning any byte.
QByteArray GeraArquivoEtiquetas(const TLayoutEtiqueta &layout, const TOpcoesImpressao &opcoes,
                                TFonteProdutos fonte, const std::vector<TProdutoEtiqueta> &produtos,
                                std::size_t primeiro = 0, const std::function<void()> &produtoConcluido = {});

} // namespace tavil::backoffice::labels
