/*
 * Shared data for the GNRE tests: it reads stored portal answers from a folder per case and fills
 * a guide with fixed values. Expectations in the tests depend on those values, so a change here
 * shows up as failures there.
 */
#pragma once

#include <QDate>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "fiscal/gnre/gnre_model.h"

namespace tavil::testes::gnre {

using fiscal::gnre::TGNRE;
using platform::Currency;
using platform::TDateTime;

inline QString pastaGolden(const QString &caso)
{
    return QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/gnre/golden/") + caso + QLatin1Char('/');
}

inline QString leGolden(const QString &caso, const QString &arquivo)
{
    // EXPECT_TRUE does not stop the test: when the file can't be opened the test is marked failed,
    // but an empty text is still returned.
    QFile f(pastaGolden(caso) + arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << (pastaGolden(caso) + arquivo).toStdString();
    return QString::fromUtf8(f.readAll());
}

inline Currency reais(double v)
{
    return Currency::fromDouble(v);
}

// A guide of a sale to a consumer in another state: CNPJ issuer, principal 100.00, total 150.00,
// FECP 2.00, revenue detail 55.
inline void preencheGuiaCNPJ(TGNRE &g)
{
    g.c01_UfFavorecida = QStringLiteral("MG");
    g.c02_receita = 100102;
    g.c25_detalhamentoReceita = 55;
    g.c27_tipoIdentificacaoEmitente = 1;
    // Same CNPJ as the client certificate in the portal tests; Assinar refuses a guide whose
    // issuer is another company.
    g.c03_idContribuinteEmitente = QStringLiteral("11222333000181");
    g.c17_inscricaoEstadualEmitente = QStringLiteral("110042490114");
    g.c16_razaoSocialEmitente = QStringLiteral("Loja Exemplo Ltda");
    g.c18_enderecoEmitente = QStringLiteral("Rua das Flores, 100");
    g.c19_municipioEmitente = QStringLiteral("50308");
    g.c20_ufEnderecoEmitente = QStringLiteral("SP");
    g.c21_cepEmitente = QStringLiteral("01001000");
    g.c22_telefoneEmitente = QStringLiteral("1133334444");
    g.c28_tipoDocOrigem = 10;
    g.c04_docOrigem = QStringLiteral("12345");
    g.c06_valorPrincipal = Currency(100);
    g.c10_valorTotal = Currency(150);
    g.ValorFECP = Currency(2);
    g.c14_dataVencimento = TDateTime::fromDate(QDate(2026, 12, 28));
    g.referencia.periodo = 0;
    g.referencia.mes = QStringLiteral("12");
    g.referencia.ano = 2026;
    g.c34_tipoIdentificacaoDestinatario = 2;
    g.c35_idContribuinteDestinatario = QStringLiteral("52998224725");
    g.c37_razaoSocialDestinatario = QStringLiteral("Maria Consumidora");
    g.c38_municipioDestinatario = QStringLiteral("06200");
    // Ends up in file names: this value gives 1234-gnre.xml for the sent guide and 1234-guia.xml
    // for the mail attachment.
    g.c42_identificadorGuia = QStringLiteral("1234");
}

} // namespace tavil::testes::gnre
