// The requests of the TEF form for both clients, byte for byte (Windows-1252, CR LF), against golden files.
#include <QFile>

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/test_database.h"
#include "tef_ambiente.h"

using namespace tavil;
using namespace tavil::shared::tef;
using tavil::test::AmbienteTEF;
using tavil::test::TEFClientStandin;

namespace {

const QString kGolden = QStringLiteral(TAVIL_SOURCE_DIR "/tests/shared/payments/tef/golden/");

// Compares the bytes with the stored file. With TAVIL_GRAVA_GOLDEN set it first overwrites that
// file with the same bytes, so such a run records and does not test. The writing QFile closes at
// the end of its block, which flushes it before the file is opened again for reading. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void ConfereGolden(const QString &nome, const QByteArray &obtido)
{
    const QString arquivo = kGolden + nome;
    if (qEnvironmentVariableIsSet("TAVIL_GRAVA_GOLDEN")) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
        f.write(obtido);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_EQ(f.readAll(), obtido) << nome.toStdString();
}

// Returns the first text the client holds whose opening field 000-000 carries the header. Each
// case below therefore has its own environment, or an earlier request of the same kind would be
// found instead.
QByteArray Requisicao(const TEFClientStandin &cliente, const char *header)
{
    for (const QByteArray &t : cliente.textos())
        if (t.startsWith(QByteArray("000-000 = ") + header))
            return t;
    // No such request arrived: the empty array goes on to the golden comparison.
    return {};
}

} // namespace

TEST(TEFRequisicoes, ArquivosDosDoisClientes)
{
    auto &tdb = test::TestDatabase::instance();
    tdb.emptyTables({QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_PARAMETRO")});
    tdb.connection().executeImmediate(
        QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '11.222.333/0001-81')"));
    ASSERT_FALSE(shared::GravaParametro(tdb.connection(), QStringLiteral("TEF_CNPJ_SOFTHOUSE"),
                                        QStringLiteral("44.555.666/0001-99"),
                                        QStringLiteral("CNPJ da softhouse usada pelo TEF"), 0, true));
    for (const QString &tipo : {QStringLiteral("tefdial"), QStringLiteral("sitef")}) {
        // Brings a process to the state every case starts from. The connection, the version and
        // the print question are set before IniciaTEF(), and the question is answered with 0 at
        // once, so no case waits for a user.
        auto novo = [&](AmbienteTEF &amb, TProcessoTEF &tef) {
            tef.DefineConexao(&tdb.connection());
            tef.VersaoPrograma = QStringLiteral("2024.1.50.0");
            tef.Ganchos().perguntaImpressao = [] { return 0; };
            tef.IniciaTEF(tipo, amb.ini, false);
            tef.Ultimo_Cartao = true;
        };
        {
            AmbienteTEF amb(tipo);
            TProcessoTEF tef;
            novo(amb, tef);
            EXPECT_TRUE(tef.TEFAtivo());
            ConfereGolden(tipo + QStringLiteral("/ATV.txt"), Requisicao(*amb.cliente, "ATV"));
        }
        {
            AmbienteTEF amb(tipo);
            amb.cliente->roteiro.push_back(TEFClientStandin::ComprovanteADM(QStringLiteral("77")));
            TProcessoTEF tef;
            novo(amb, tef);
            tef.TransacaoADM();
            ConfereGolden(tipo + QStringLiteral("/ADM.txt"), Requisicao(*amb.cliente, "ADM"));
            ConfereGolden(tipo + QStringLiteral("/CNF.txt"), Requisicao(*amb.cliente, "CNF"));
            // Comparing the whole list also proves that the transaction was confirmed once and
            // that nothing else was settled.
            EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;77;FINADM")});
        }
        {
            AmbienteTEF amb(tipo);
            // The same amount in two scales: 12,30 is 1230 in cents for the client's scripted
            // approval and 123000 as the raw Currency, which counts ten-thousandths.
            amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(1230, QStringLiteral("99")));
            TProcessoTEF tef;
            novo(amb, tef);
            EXPECT_TRUE(tef.TransacaoCRT(platform::Currency::fromRaw(123000)).Result);
            ConfereGolden(tipo + QStringLiteral("/CRT.txt"), Requisicao(*amb.cliente, "CRT"));
        }
        {
            AmbienteTEF amb(tipo);
            TProcessoTEF tef;
            novo(amb, tef);
            EXPECT_TRUE(tef.TransacaoCNC(QStringLiteral("2500"), QStringLiteral("REDECARD"),
                                         QStringLiteral("123"), QStringLiteral("A1"),
                                         QStringLiteral("19122026"), QStringLiteral("101500")));
            ConfereGolden(tipo + QStringLiteral("/CNC.txt"), Requisicao(*amb.cliente, "CNC"));
        }
        {
            AmbienteTEF amb(tipo);
            TProcessoTEF tef;
            novo(amb, tef);
            tef.EnviaNCN(QStringLiteral("REDECARD"), QStringLiteral("123"), QStringLiteral("FIN1"));
            // The client is stepped by hand here so that it takes up the NCN before its text is
            // looked for; the other cases read the text straight after the call.
            amb.cliente->passo();
            ConfereGolden(tipo + QStringLiteral("/NCN.txt"), Requisicao(*amb.cliente, "NCN"));
        }
    }
}
