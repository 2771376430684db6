/*
 * Seeds a known database state and hands out a generator set to March 2024, so that register tests
 * differ only in the rows they add. SetUp empties the tables and writes the emitter and its city,
 * the register controls and the tax rates. A test then calls produto and pagamento, which insert
 * related rows under one shared id and call TrataChavePAF once the rows are in place. After that
 * gerador gives back a generator on which GeraU1 has already run. The connection is shared through
 * TestDatabase, so rows outlive a test until the next SetUp clears them.
 */
#pragma once

// The register generator's tests: a fresh register control, the emitter of Santa Catarina, the tax rates of
// the fixture month and helpers that insert rows with their keys written as the system writes them.
#include "pos/documents/paf/execucao_paf.h"
#include "pos/documents/paf/ger_registro_paf_nfce.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "standins/test_pki.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <tuple>

// Has to sit in the global namespace beside QString: googletest finds PrintTo by
// argument-dependent lookup and would not see it inside paf_teste.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tavil;
using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using pos::TGeraRegistroPAFNFCe;

namespace paf_teste {

// The same digits as the CNPJ that SetUp stores with punctuation, here bare.
const QString kCnpj = "11222333000181";

// Binds the values by position to the parameter names in the order paramNames returns them. There
// must be no more values than parameters, because nomes[i] is read without a check.
inline void executa(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    Query q(c, sql);
    const QStringList nomes = q.paramNames();
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores[i];
        auto &p = q.param(nomes[i]);
        // The null test comes first because a plain QVariant() has no type to bind and would
        // otherwise fall through to the string branch. In Qt 6 a variant holding a null QString
        // does not count as null.
        if (v.isNull())
            p.setNull();
        else if (v.typeId() == QMetaType::Int)
            p.setInteger(v.toInt());
        else if (v.typeId() == QMetaType::QDate)
            p.setDate(v.toDate());
        else
            p.setString(v.toString());
    }
    q.execute();
}

// A text that does not parse marks the test as failed but does not stop it, since EXPECT_TRUE is
// not fatal.
inline Currency dec(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

class GeraRegistroPAF : public ::testing::Test
{
protected:
    Connection &c = test::TestDatabase::instance().connection();

    void SetUp() override
    {
        // Rows that point to others are named before the rows they point to, for example TB_A2_PAF
        // before TB_NFVENDA. TB_CONTROLREG_SIS is not in the list, so its five rows are reset by
        // the update or insert below.
        test::TestDatabase::instance().emptyTables({"TB_A2_PAF", "TB_NFVENDA_FMAPAGTO_NFCE",
                                                    "TB_FORMA_PAGTO_NFCE", "TB_NFVENDA", "TB_EST_PRODUTO",
                                                    "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_TAXA_UF",
                                                    "TB_NAT_OPERACAO", "TB_EMITENTE", "TB_CIDADE_SIS"});
        executa(c, "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'FLORIANOPOLIS', :UF)",
                {"SC"});
        executa(c,
                "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, INSC_ESTAD, INSC_MUNIC, ID_CIDADE) values "
                "(1, :CNPJ, :NOME, :IE, :IM, 1)",
                {"11.222.333/0001-81", "MERCADO BOA VISTA LTDA", "251234567", "998877"});
        // The register controls as a fresh installation has them.
        for (const char *grupo : {"AX", "PX", "DX", "SX", "JX"})
            executa(
                c,
                "update or insert into TB_CONTROLREG_SIS (TABELA, CHAVE) values (:T, :C) matching (TABELA)",
                {grupo, shared::DigestoPAF(grupo)});
        // The cti passed to produto is meant to be one of these codes. The rates go in the UF_SC
        // column, matching the SC of the emitter's city.
        for (const auto &[cti, taxa] : std::vector<std::pair<QString, QString>>{
                 {"T18", "18"}, {"T", "17"}, {"F", "12"}, {"I", "12"}, {"N", "12"}, {"S05", "-5"}})
            executa(c, "insert into TB_TAXA_UF (ID_CTI, UF_SC) values (:ID, :TAXA)", {cti, taxa});
    }

    // A product with its key written by the system, as the registration does.
    void produto(int id, const QString &descricao, const QString &cti, const QString &barras,
                 const char *estoque, const QString &status = "A", const QString &ippt = QString())
    {
        executa(
            c,
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, ID_CTI, PRC_VENDA) values "
            "(:ID, :D, 'UN', :S, :CTI, 2.5)",
            {id, descricao, status, cti});
        // Product and identifier take the same number, so a test can use its id for either key.
        executa(c, "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:ID, :E)",
                {id, id});
        // An empty barcode or IPPT is turned into QVariant() so that executa stores NULL instead
        // of an empty string.
        executa(c,
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_NCM, COD_BARRA, IPPT) values "
                "(:ID, :Q, '96081000', :B, :IPPT)",
                {id, QString::fromLatin1(estoque), barras.isEmpty() ? QVariant() : QVariant(barras),
                 ippt.isEmpty() ? QVariant() : QVariant(ippt)});
        shared::TrataChavePAF(&c, "E2", id, shared::kModoGrava);
    }

    // An NFC-e payment with its A2 row and key, as the sale's recording does.
    void pagamento(int id, const QDate &dia, const QString &forma, const QString &valor)
    {
        executa(c,
                "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO) values "
                "(:ID, :N, '1', '65', :DT)",
                {id, id, dia});
        // the payment form under the store's name for it, and the payment naming its form
        const int idForma = forma.startsWith(QLatin1String("CARTAO")) ? 3 : 1;
        // There are just two form rows: names that start with CARTAO go to 3 (ID_NFCE "03"),
        // others to 1 ("01"). A second payment on the same row replaces its DESCRICAO, so two
        // different card names in one test both end up with the later one.
        executa(
            c,
            "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (:F, :N, :D) "
            "matching (ID_FMANFCE)",
            {idForma, QStringLiteral("%1").arg(idForma, 2, 10, QLatin1Char('0')), forma});
        executa(c,
                "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                "values (:ID, :V, :F, :VL)",
                {id, id, idForma, valor});
        executa(c, "insert into TB_A2_PAF (ID, ID_NFVENDA, ID_NUMPAG_NFCE) values (:ID, :V, :P)",
                {id, id, id});
        shared::TrataChavePAF(&c, "A2_NFCE", id, shared::kModoGrava);
    }

    // The dates are set before ConfiguraComponente and GeraU1 run. Hoje is a fixed day just after
    // the period, which keeps the machine's clock out of it.
    std::unique_ptr<TGeraRegistroPAFNFCe> gerador()
    {
        auto g = std::make_unique<TGeraRegistroPAFNFCe>(c);
        g->dtIni = QDate(2024, 3, 1);
        g->dtFim = QDate(2024, 3, 31);
        g->Hoje = QDate(2024, 4, 1);
        g->ConfiguraComponente();
        g->GeraU1();
        return g;
    }
};

} // namespace paf_teste

using namespace paf_teste;
