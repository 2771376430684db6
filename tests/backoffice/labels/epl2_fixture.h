#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "backoffice/labels/epl2/epl2_table.h"
#include "backoffice/labels/epl2/epl2_values.h"

// The products every model's golden files are written over, and the helpers the model tests share.
namespace tavil::test {

platform::Currency Moeda(const char *texto);

// The four products of the golden files: counts 3, 0, 5 and 1.
std::vector<backoffice::labels::TProdutoEtiqueta> FixtureEtiquetas();
inline const QStringList kCodigosFixture = {"101", "102", "103", "104"};

// The options after a layout click: "Imprimir o preço" ticked, everything else as the form starts.
backoffice::labels::TOpcoesImpressao OpcoesPadrao();

// A golden file under tests/backoffice/labels/golden/.
QByteArray ArquivoGolden(const QString &caminho);

// The registered table of a model (loaded once).
const backoffice::labels::TTabelaModelo &Tabela(const QString &modelo);

} // namespace tavil::test
