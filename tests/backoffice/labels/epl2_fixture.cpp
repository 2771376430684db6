/*
 * Builds the inputs the label tests share and reads the golden bytes they compare against. A price
 * that fails to parse or a file that fails to open records a test failure and the helper still
 * returns; a missing table throws, because there is no object to refer to.
 */
#include "epl2_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tavil::test {

using namespace backoffice::labels;

platform::Currency Moeda(const char *texto)
{
    platform::Currency c;
    EXPECT_TRUE(platform::Currency::tryParse(QString::fromUtf8(texto), &c)) << texto;
    return c;
}

std::vector<TProdutoEtiqueta> FixtureEtiquetas()
{
    // The counts add up to 3 + 0 + 5 + 1 = 9 labels, the total the layout tests expect; tests also
    // pick products by position, so order matters.
    return {
        {"101", "CAM-42", QString::fromUtf8("Camiseta Algodão *Pólo* nº 42 Azul Marinho Premium Extra Luxo"),
         "7891234567895", Moeda("1234,50"), Moeda("999,90"), 3},
        {"102", "CAN01", QString::fromUtf8("Caneca Café"), "7896543210982", Moeda("15,00"), Moeda("12,00"),
         0},
        {"103", "TEN-77", QString::fromUtf8("Tênis 10\" Azul Corrida"), "", Moeda("2,675"), Moeda("2,00"), 5},
        {"104", "", QString::fromUtf8("Meia Esportiva Cano Alto"), "789123456780", Moeda("19,90"),
         Moeda("17,50"), 1},
    };
}

TOpcoesImpressao OpcoesPadrao()
{
    TOpcoesImpressao o;
    o.preco = true;
    return o;
}

QByteArray ArquivoGolden(const QString &caminho)
{
    QFile f(QStringLiteral(TAVIL_SOURCE_DIR "/tests/backoffice/labels/golden/") + caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    // After a failed open this gives empty bytes, and the caller's comparison still runs.
    return f.readAll();
}

const TTabelaModelo &Tabela(const QString &modelo)
{
    std::shared_ptr<const TTabelaModelo> t;
    try {
        t = TabelaModelo(modelo);
    } catch (const EEtiqueta &e) {
        // Puts the exception's own message in the test report before it propagates.
        ADD_FAILURE() << e.mensagem.toStdString();
        throw;
    }
    if (!t)
        throw std::runtime_error("modelo sem tabela");
    return *t; // the registry keeps the loaded table
}

} // namespace tavil::test
